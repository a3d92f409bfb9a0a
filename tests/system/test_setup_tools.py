"""Setup's tools: search, favourites, the boot menu, screen captures and the clock."""

import io
import re

import numpy as np
from PIL import Image

from harness import Drive, device_paths, loader, variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
QUIT = "Quit without saving?"
QUERY = (260, 126)
HIDDEN_BY_FAST_BOOT = "Next Boot After Power Loss"
CLOCK = (130, 55)
POINTER_PARKED = (1000, 740)
BOOT_MENU_TITLE = (200, 229, 600, 60)
EXPAND_BUTTON = (216, 642)
TREE_MAP = (140, 100, 475, 525)
PAGE_LIST = (0, 100, 142, 560)
FAVOURITES = (616, 100, 400, 370)


def retype(machine, text):
    """Replaces the text of the edit box that has the focus, and commits it."""
    machine.press(*["backspace"] * 4)
    machine.type(text)
    machine.press("enter")


def search_for(machine, text):
    machine.click(QUERY)
    retype(machine, text)


def test_search_checks_its_query_and_lists_rows_that_are_changed_where_they_stand(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    machine.press("f9")
    machine.wait_for_text("The search looks through the English names")

    search_for(machine, "b")
    machine.wait_for_text("A query requires a minimum of two characters.")
    machine.press("enter")
    machine.wait_for_text_gone("A query requires")
    search_for(machine, "zq")
    machine.wait_for_text("Your Search 'ZQ' did not match any results.")
    machine.press("enter")
    machine.wait_for_text_gone("did not match")

    # Rows of several pages, each edited where it stands; one that Fast Boot hides comes with it.
    search_for(machine, "bo")
    for text in ("Core Performance Boost", "Power On by Keyboard", "Bootup NumLock State"):
        machine.wait_for_text(text)
    above_4g = machine.wait_for_text("Above 4G Decoding")
    machine.click(machine.wait_for_text("Off", region=(600, above_4g.y - 4, 424, above_4g.height + 8)))
    assert not machine.screen().find(HIDDEN_BY_FAST_BOOT)
    fast_boot = machine.wait_for_text("Fast Boot")
    machine.click((760, fast_boot.y + fast_boot.height // 2))
    machine.click(machine.wait_for_text("Enabled", region=(520, fast_boot.y, 300, 100)))
    machine.move(POINTER_PARKED)
    machine.wait_for_text(HIDDEN_BY_FAST_BOOT)

    # A query that many prompts hold lists the rows of every tab.
    search_for(machine, "er")
    machine.wait_for_text("Bluetooth Controller")

    # One Esc closes the search, and no more.
    machine.press("esc")
    machine.wait_for_text("BIOS Information")
    assert not machine.screen().find(QUIT)
    machine.press("f10")
    machine.wait_for_text("Above 4G Decoding [Enabled]->[Disabled]")


def test_the_clock_keeps_the_day_within_the_month_and_save_sets_it(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    machine.click(CLOCK)
    machine.wait_for_text("System Date & Time setting")
    month, day, year = ((x, 330, 70, 46) for x in (370, 462, 554))

    retype(machine, "1")
    machine.press("right")
    retype(machine, "31")
    machine.press("right")
    retype(machine, "2020")
    machine.wait_for_text("31", region=day)
    machine.press("left", "left")
    retype(machine, "2")
    machine.wait_for_text("29", region=day)
    machine.wait_for_text("2020", region=year)
    machine.click("Save")
    machine.wait_for_text_gone("System Date & Time setting")
    machine.wait_for_text("02/29/2020")


def usb_line(machine, mebibytes):
    """The drive popup's line of the USB drive of that size, which the volume shows a little smaller."""
    def line(screen):
        return screen.find(f"USB {mebibytes}") or screen.find(f"USB {mebibytes - 1}")

    machine.move(POINTER_PARKED)
    return machine.wait_for_screen(line, f"the line of the drive of {mebibytes} MB")


def bmp_pixels(data):
    with Image.open(io.BytesIO(data)) as picture:
        assert picture.format == "BMP"
        return np.asarray(picture.convert("RGB"))


def test_f12_saves_the_screen_over_a_waiting_question_and_says_why_it_cannot(boot):
    good, full, locked = (Drive({}, mebibytes=32), Drive({"FILL.BIN": bytes(7 << 20)}, mebibytes=8),
                          Drive({}, mebibytes=16, read_only=True))
    machine = boot(variables=[WAIT], drives=[good, full, locked])
    machine.enter_setup()
    machine.move(POINTER_PARKED)
    machine.press("esc")
    machine.wait_for_text(QUIT)
    before = machine.settle()

    machine.press("f12")
    machine.click(usb_line(machine, 32))
    machine.wait_for_text("Image saved in")
    machine.press("enter")
    machine.wait_for_text_gone("Image saved in")
    machine.wait_for_text(QUIT)
    [name] = [path for path in good.files() if path.upper().endswith(".BMP")]
    assert re.fullmatch(r"\d{12}\.BMP", name)
    picture = bmp_pixels(good.files()[name])
    assert picture.shape == before.pixels.shape
    different = np.any(picture != before.pixels, axis=2)
    x, y = POINTER_PARKED
    different[y - 40 : y + 40, x - 40 : x + 40] = False  # The pointer is drawn over the picture.
    assert not different.any()

    for drive, mebibytes, message in ((full, 8, "USB flash drive is out of resources."),
                                      (locked, 16, "USB flash drive with NTFS format is not supported.")):
        machine.press("f12")
        machine.click(usb_line(machine, mebibytes))
        machine.wait_for_text(message)
        machine.press("enter")
        machine.wait_for_text(QUIT)
        assert not [path for path in drive.files() if path.upper().endswith(".BMP")], "no half a picture"

    # The question under the pictures is still waiting for its answer.
    machine.press("esc")
    machine.wait_for_text_gone(QUIT)
    machine.wait_for_text("BIOS Information")


def test_f12_without_a_usb_drive_asks_for_one(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    machine.press("f12")
    machine.wait_for_text("Please ensure that USB flash drive with available")
    machine.press("enter")
    machine.wait_for_text_gone("Please ensure that USB flash drive")
    machine.wait_for_text("BIOS Information")


def test_each_line_of_the_boot_menu_boots_the_option_that_it_names(boot):
    disk = Drive({"EFI/os/loader.efi": loader("report_boot")}, bus="sata")
    options = [variables.boot_option(number, f"OS {number}", device_paths.file_on(disk, "EFI/os/loader.efi"),
                                     f"os{number}".encode(), attributes=0 if number == 2 else 1)
               for number in (1, 2, 3)]
    machine = boot(variables=[WAIT, variables.boot_order(3, 2, 1), *options], drives=[disk])
    machine.enter_setup()
    machine.press("f7")
    machine.wait_for_text("KZ System Tuning")
    for name in ("OS 1", "OS 3"):
        machine.press("f8")
        machine.wait_for_text("Boot Menu", region=BOOT_MENU_TITLE)
        assert not machine.screen().find("OS 2"), "an inactive option is not offered"
        machine.click(name)
        machine.wait_for_log(f"Loader: Boot000{name[-1]} [os{name[-1]}]")
        machine.wait_for_text_gone("Boot Menu", region=BOOT_MENU_TITLE)
        machine.wait_for_text("KZ System Tuning")

    # At POST, the menu's lines too boot what they name.
    machine.restart()
    machine.press_at_post("f8")
    machine.click("OS 3")
    machine.wait_for_log("Loader: Boot0003 [os3]")


def test_favourites_are_added_kept_opened_edited_and_removed(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    machine.press("f3")
    machine.wait_for_text("Setup Tree Map")

    # The tree map expands every link into the page that it opens, and collapses again.
    machine.click(machine.wait_for_text("Boot", region=PAGE_LIST))
    machine.wait_for_text("Boot Configuration", region=TREE_MAP)
    for state in ("collapse all", "expand all", "collapse all"):
        machine.click(EXPAND_BUTTON)
        machine.wait_for_text(state)
        shown = machine.settle().find("Fast Boot", region=TREE_MAP)
        assert bool(shown) == (state == "collapse all")

    # Enter on an item of the tree adds it to the favourites, once.
    machine.click(machine.wait_for_text("Fast Boot", region=TREE_MAP))
    machine.press("enter", "enter")
    machine.wait_for_text("Fast Boot", region=FAVOURITES)
    assert len(machine.screen().find_all("Fast Boot", region=FAVOURITES)) == 1
    machine.press("esc")
    machine.wait_for_text("BIOS Information")
    machine.move(POINTER_PARKED)
    machine.press("f10")
    machine.wait_for_text("Save configuration and reset?")
    machine.press("enter")
    machine.wait_for_reset()
    assert len(machine.variable("MyFav")) % 6 == 0

    # It is still there after the restart, and F4 on it opens its row, on the page under its tab.
    machine.enter_setup()
    machine.press("f3")
    machine.click(machine.wait_for_text("Fast Boot", region=FAVOURITES))
    machine.press("f4")
    machine.wait_for_text_gone("Setup Tree Map")
    machine.wait_for_text("Start more quickly by setting up only the devices")

    # The favourites tab lists it among the board's own, as rows that are edited there.
    machine.click("My Favorites")
    machine.wait_for_text("Boot Logo Display")
    fast_boot = machine.wait_for_text("Fast Boot")
    machine.click((760, fast_boot.y + fast_boot.height // 2))
    machine.click(machine.wait_for_text("Enabled", region=(520, fast_boot.y, 300, 100)))
    machine.move(POINTER_PARKED)
    machine.press("f10")
    machine.wait_for_text("Fast Boot [Disabled]->[Enabled]")
    machine.press("esc")

    # Delete removes the favourite that has the focus; Delete All empties the list, Recover Default refills it.
    machine.press("f3")
    machine.click(machine.wait_for_text("Fast Boot", region=FAVOURITES))
    machine.press("delete")
    machine.wait_for_text_gone("Fast Boot", region=FAVOURITES)
    machine.click("Delete All")
    machine.wait_for_text_gone("Memory Frequency", region=FAVOURITES)
    machine.click("Recover Default")
    machine.wait_for_text("Memory Frequency", region=FAVOURITES)
