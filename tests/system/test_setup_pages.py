"""Del at POST opens setup on Main, and its tabs, pages and settings are worked by keyboard and pointer."""

import pytest

from harness import variables
from harness.firmware import BUILD

SCREENS_FOLDER = BUILD / "system/screens"
WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)

# The display's preferred size, and the drivers that shape the adapter's modes.
SCREENS = {
    "1024x768": ((1024, 768), []),
    "1024x600": ((1024, 600), []),
    "1920x1080": ((1920, 1080), ["no_1024_modes"]),
}


def brightest(screen, box):
    return int(screen.crop((box.x, box.y, box.width, box.height)).pixels.max())


def screen_without_pointer(machine):
    """The screen with the pointer moved off the pages, where a new run may have drawn it anew."""
    for point in ((1000, 600), (1010, 600)):
        machine.move(point)
    return machine.settle()


def keep_screen(machine, name, size):
    SCREENS_FOLDER.mkdir(parents=True, exist_ok=True)
    machine.screenshot(SCREENS_FOLDER / f"{name}-{size}.png")


@pytest.mark.parametrize("size", SCREENS)
def test_del_opens_main_and_its_tabs_pages_and_settings_answer_keys_and_pointer(boot, size):
    screen, drivers = SCREENS[size]
    machine = boot(variables=[WAIT], screen=screen, drivers=drivers)
    machine.enter_setup()
    assert machine.screen().size == screen
    for text in ("BIOS Information", "System Language", "Main", "Overclocking", "Hardware Monitor"):
        machine.wait_for_text(text)
    machine.wait_for_text("Choose the language of setup")
    # The monitor panel shows the board's readings, not only its titles.
    machine.wait_for_text("12.096 V")
    keep_screen(machine, "main", size)

    # Left and Right go from tab to tab, wherever the focus is on the page.
    machine.press("right")
    machine.wait_for_text("Overclock Tuner")
    machine.wait_for_text_gone("BIOS Information")
    machine.press("left")
    machine.wait_for_text("BIOS Information")

    # The pointer opens a tab, and a link on its page; the help line follows the focus.
    machine.click("Advanced")
    machine.wait_for_text("Trusted Computing")
    keep_screen(machine, "advanced", size)
    machine.click("CPU Configuration")
    machine.wait_for_text("Simultaneous Multithreading")
    machine.wait_for_text_gone("Trusted Computing")
    machine.press("down", "down")
    machine.wait_for_text("Let the operating system forbid")
    keep_screen(machine, "sub-page", size)

    # Switching a setting off by pointer greys the row that depends on it, at once.
    idle = machine.wait_for_text("Idle States")
    assert brightest(machine.screen(), idle) > 0xF0
    machine.click(machine.wait_for_text("Off", region=(0, idle.y - 3 * idle.height, *screen)))
    machine.wait_for_screen(lambda now: brightest(now, idle) < 0xC0, "Idle States greyed out")
    machine.move(machine.wait_for_text("Package Power Limit").center)
    keep_screen(machine, "greyed-and-hovered", size)

    # The tab returns to its sub-page; Esc goes up to the page that links to it.
    machine.click("Main")
    machine.wait_for_text("BIOS Information")
    machine.click("Advanced")
    machine.wait_for_text("Simultaneous Multithreading")
    machine.press("esc")
    machine.wait_for_text("Trusted Computing")
    machine.press("enter")
    machine.wait_for_text("Simultaneous Multithreading")
    machine.press("esc")
    machine.wait_for_text("Trusted Computing")

    # A changed choice shows at once, and so does the row that it uncovers.
    machine.press("left")
    machine.wait_for_text("Overclock Tuner")
    assert not machine.screen().find("Base Clock")
    machine.press("enter")
    machine.wait_for_text("Manual")
    keep_screen(machine, "choice-list", size)
    machine.press("down", "enter")
    machine.wait_for_text("Base Clock")
    keep_screen(machine, "changed", size)

    # F10 reviews the change, and Esc on a top page asks before leaving; cancelled, each gives the row back.
    machine.press("f10")
    machine.wait_for_text("Overclock Tuner [Auto]->[Manual]")
    keep_screen(machine, "review", size)
    machine.press("esc")
    machine.wait_for_text_gone("[Auto]->[Manual]")
    machine.press("esc")
    machine.wait_for_text("Quit without saving?")
    keep_screen(machine, "quit", size)
    machine.press("esc")
    machine.wait_for_text_gone("Quit without saving?")
    machine.press("down")
    machine.wait_for_text("The clock from which processor")

    # A tool tip under the bottom bar's buttons stays on the screen.
    machine.move(machine.wait_for_text("Hot Keys").center)
    tip = machine.wait_for_text("Display the hot keys")
    assert tip.y + 2 * tip.height < screen[1]
    keep_screen(machine, "tool-tip", size)


def test_leaving_without_saving_and_coming_back_shows_the_same_frame(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    # The bottom bar's Last Modified opens the viewer of the stored changes, and Esc closes it.
    machine.click("Last Modified")
    machine.wait_for_text("You have not made any changes")
    machine.press("esc")
    machine.wait_for_text_gone("You have not made any changes")
    machine.press("right")
    machine.wait_for_text("Overclock Tuner")
    first = screen_without_pointer(machine)
    machine.press("esc")
    machine.wait_for_text("Quit without saving?")
    entries = machine.log.count("Observer: setup is running")
    machine.press("enter")

    # With nothing to boot, POST opens setup again: one frame, answering as before, on the page it starts on.
    machine.wait_until(lambda: machine.log.count("Observer: setup is running") > entries, "setup again")
    machine.settle()
    machine.wait_for_text("BIOS Information")
    machine.press("right")
    machine.wait_for_text("Overclock Tuner")
    page = (0, 81, 837, 466)
    assert screen_without_pointer(machine).crop(page).changed_pixels(first.crop(page)) == 0


def value_of(machine, prompt):
    """The place of the value on the row of `prompt`."""
    row = machine.wait_for_text(prompt)
    return (500, row.y - 6, 320, row.height + 12)


def test_the_platforms_secure_boot_and_ipv4_forms_open_and_a_static_address_reaches_its_driver(boot):
    machine = boot(variables=[WAIT, variables.network_stack()], network=True)
    machine.enter_setup()
    machine.click("Advanced")
    machine.click(machine.wait_for_text("Secure Boot Configuration"))
    machine.wait_for_text("Attempt Secure Boot")
    machine.press("esc")
    machine.wait_for_text("Trusted Computing")
    machine.press("end")
    machine.click(machine.wait_for_text("IPv4 Network Configuration"))
    machine.wait_for_text("Save Changes and Exit")
    machine.settle()
    machine.click(machine.wait_for_text("On", region=value_of(machine, "Configured")))
    for prompt, address in (("Local IP Address", "10.0.2.77"), ("Local NetMask", "255.255.255.0"),
                            ("Local Gateway", "10.0.2.2")):
        box = value_of(machine, prompt)
        machine.click((box[0] + box[2] // 2, box[1] + box[3] // 2))
        machine.type(address)
        machine.press("enter")
        machine.wait_for_text(address, region=box)
    machine.press("f10")
    machine.wait_for_text("Save & reset")
    machine.press("enter")
    machine.wait_for_reset()
    assert any(bytes([10, 0, 2, 77]) in v.data for v in machine.variable_store())
