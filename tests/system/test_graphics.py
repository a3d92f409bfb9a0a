"""The graphics kit, its libraries and its resources, as they are built for the firmware."""

from harness import Drive, loader, variables


def test_text_and_pictures_are_drawn_after_damaged_files(boot):
    drive = Drive({"EFI/BOOT/BOOTX64.EFI": loader("graphics_probe")})
    machine = boot(variables=[variables.timeout(0)], drives=[drive])
    machine.wait_for_log("Graphics probe: refused 40 of 40 damaged pictures")
    machine.wait_for_text("Boot Priority")
    machine.wait_for_text("Загрузка 中文 한국어")
    screen = machine.screen()
    assert screen.color(304, 60) == 0xFFFFFF, "the arrow"
    assert screen.color(200, 142) < screen.color(200, 155), "the shadow"
