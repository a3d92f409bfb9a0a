"""The toolkit by itself, on the real screen, pointer and clock."""

from harness import Drive, loader

PAD_GREY, DOT_GREEN = 0x606060, 0x00FF00


def show_page(boot, **arguments):
    drive = Drive({"EFI/BOOT/BOOTX64.EFI": loader("toolkit_page")})
    machine = boot(without=["Foyer"], drives=[drive], **arguments)
    machine.wait_for_log("Page: second 1")
    return machine


def test_texts_wrap_and_the_cursor_leaves_no_trail(boot):
    machine = show_page(boot)
    for text in ("The quick brown fox", "Съешь же ещё", "简体中文", "日本語", "한국어"):
        machine.wait_for_text(text)
    assert machine.wait_for_text("edge.").y > machine.wait_for_text("The quick").y + 10

    machine.move((20, 20))
    machine.settle()
    before = machine.screen()
    for point in ((280, 150), (600, 120), (100, 520), (1023, 767)):
        machine.move(point)
    assert machine.screen().changed_pixels(before)
    machine.move((20, 20))
    machine.wait_for_screen(lambda screen: not screen.changed_pixels(before), "the page as it was")


def test_a_pointer_driver_draws_in_a_sprite_that_can_be_dragged(boot):
    machine = show_page(boot, drivers=["pointer_pad"])
    machine.drag((250, 295), (350, 395))
    machine.wait_for_screen(lambda screen: screen.color(305, 405) == PAD_GREY, "the pad at its new place")

    machine.move((320, 420))
    machine.settle()
    before = machine.screen()
    machine.button("left", True)
    machine.wait_for_change(before)
    machine.move((380, 420))
    machine.wait_for_screen(lambda screen: screen.color(321, 421) == DOT_GREEN, "a dot on the pad")
