"""The POST screen, its hot keys and the dialogs that other drivers show on it."""

import io
import re
import struct
import uuid
import zlib

import numpy as np
import pytest
from harness import Drive, Variable, demo_disk, device_paths, loader, variables
from PIL import Image

PROMPT = "Please press DEL or F2 to enter UEFI BIOS setting"
GRUB_MENU = "Foyer has booted this disk"
ENTERING_SETUP = "POST: entering setup"
LOGO_FILE = uuid.UUID("7bb28b99-61bb-11d5-9a5d-0090273fc14d")
WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
TEXT_SCREEN = variables.passwords(logo_mode=0)
# On the larger screen, the scaled logo changes the graphics mode behind the console's back.
SCREENS = [(1024, 768), (1920, 1080)]
SCAN_F5, SCAN_F6 = 0x0F, 0x10


def jpeg(**options):
    file = io.BytesIO()
    Image.new("RGB", (320, 160), (200, 40, 40)).save(file, "JPEG", **options)
    return file.getvalue()


@pytest.mark.parametrize("screen", SCREENS)
def test_logo_and_prompt_then_grub(boot, screen):
    machine = boot(drives=[demo_disk()], screen=screen)
    machine.wait_for_text(PROMPT)
    machine.wait_for_text(GRUB_MENU)
    machine.wait_for_text("before booting")  # Near the console's bottom right corner.
    machine.press("enter")
    machine.wait_for_text("An operating system would start here")


def test_the_bgrt_holds_what_is_on_the_screen(boot):
    machine = boot(variables=[WAIT], drivers=["post_screen_probe"])
    found = machine.wait_for_log(re.compile(r"BGRT sums to 0, picture at (\d+),(\d+) is (\d+) bytes at (\d+)"))
    x, y, size, address = map(int, found.groups())
    path = machine.folder / "bgrt.bmp"
    machine.execute("pmemsave", val=address, size=size, filename=str(path))
    with Image.open(path) as picture:
        published = np.asarray(picture)
    height, width, _ = published.shape
    assert published.any()
    assert np.array_equal(published, machine.screen().pixels[y : y + height, x : x + width])


@pytest.mark.parametrize("screen", SCREENS)
def test_tab_shows_the_messages_and_del_still_works(boot, screen):
    machine = boot(variables=[WAIT], drivers=["post_screen_probe"], screen=screen)
    machine.wait_for_text(PROMPT)
    assert "Memory test passed" not in machine.screen()
    machine.press_at_post("tab")
    machine.wait_for_text("Memory test passed")
    assert PROMPT not in machine.screen()
    machine.send_key("delete")
    machine.wait_for_log(ENTERING_SETUP)


def test_the_operating_system_gets_setup_once(boot):
    machine = boot(variables=[variables.setup_request(), variables.timeout(0)], drives=[demo_disk()])
    machine.wait_for_log(ENTERING_SETUP)
    machine.restart()
    machine.wait_for_text(GRUB_MENU)
    assert ENTERING_SETUP not in machine.log


def test_a_key_option_boots_its_option_unless_the_crc_is_wrong(boot):
    disk = Drive({"loader.efi": loader("report_boot")}, bus="sata")
    options = [variables.boot_option(number, "OS", device_paths.file_on(disk, "loader.efi")) for number in range(3)]

    def key_option(number, scan_code, damage):
        crc = zlib.crc32(options[number].data) ^ damage
        return Variable(f"Key{number:04X}", struct.pack("<IIHHHH", 1 << 30, crc, number, 0, scan_code, 0))

    keys = [key_option(1, SCAN_F5, damage=1), key_option(2, SCAN_F6, damage=0)]
    machine = boot(variables=[WAIT, variables.boot_order(0, 1, 2), *options, *keys], drives=[disk])
    machine.press_at_post("f5")
    machine.press("f6")
    assert machine.wait_for_log(re.compile(r"Loader: (Boot\w+)"))[1] == "Boot0002"


@pytest.mark.parametrize("post_screen", [[], [TEXT_SCREEN]], ids=["logo", "text"])
def test_another_drivers_dialogs_work_twice_in_a_row(boot, post_screen):
    machine = boot(variables=[WAIT, *post_screen], drivers=["dialog_probe"])
    for _ in range(2):
        machine.wait_for_text("Rebuild it now?")
        machine.press("right", "enter")
        machine.wait_for_log("message box: Success, button 1")

        machine.wait_for_text("Everything on the spare disk")
        machine.press("right", "right", "enter")
        machine.wait_for_log("warning: Success, button 2")

        machine.wait_for_text("Volume 18")
        machine.press("down", "up", "up", "up")
        machine.wait_for_text("Volume 39")
        assert "Volume 18" not in machine.screen()
        machine.press("enter")
        machine.wait_for_log("menu: Success, item 38")

        machine.wait_for_text("Secret number")
        machine.type("m1in")
        machine.press("tab")
        machine.type("4x711")
        machine.wait_for_text("****")
        assert "4711" not in machine.screen()
        machine.press("enter")
        machine.wait_for_log("text box: Success, 'admin' '4711'")

        machine.wait_for_text("60%")
        machine.press("q")
        machine.wait_for_log("progress: Success, key q")
    machine.wait_for_text("goes on in the background")
    machine.wait_for_text("2 disks" if post_screen else PROMPT)


def test_a_boards_override_replaces_the_dialogs(boot):
    machine = boot(variables=[WAIT], drivers=["post_ui_override", "dialog_probe"])
    machine.wait_for_log("Override: message box 'Storage' at POST status 3")
    machine.wait_for_log("message box: Success, button 7")
    for dialog in ("warning", "menu", "text box", "progress"):
        machine.wait_for_log(f"{dialog}: No Response")


def test_lost_cmos_settings_are_reported_and_lead_to_setup(boot):
    machine = boot(variables=[WAIT], drivers=["cmos_state"])
    machine.wait_for_text("CMOS settings were lost")
    machine.send_key("f1")
    machine.wait_for_log(ENTERING_SETUP)


def test_a_jpeg_logo_is_drawn(boot):
    machine = boot(variables=[WAIT], raw_files={LOGO_FILE: jpeg()})
    machine.wait_for_text(PROMPT)
    assert np.allclose(machine.screen().pixels[293, 512], (200, 40, 40), atol=4)


def oversized_bmp():
    """The header of a 24-bit BMP of 30000 by 30000 pixels, with a row of them."""
    header = struct.pack("<2sIIIIiiHHIIiiII", b"BM", 54 + 90000, 0, 54, 40, 30000, 30000, 1, 24, 0, 0, 0, 0, 0, 0)
    return header + bytes(90000)


@pytest.mark.parametrize(
    ("logo", "reason"),
    [
        (jpeg()[:700], "A damaged JPEG file is refused"),
        (jpeg(progressive=True), "Progressive JPEG is not supported"),
        (oversized_bmp(), "A picture of 30000 by 30000 pixels is not supported"),
    ],
    ids=["truncated", "progressive", "oversized"],
)
def test_a_bad_logo_draws_nothing_and_post_goes_on(boot, logo, reason):
    machine = boot(variables=[WAIT], drivers=["post_screen_probe"], raw_files={LOGO_FILE: logo})
    machine.wait_for_log(reason)
    machine.wait_for_log("A picture of the logo screen cannot be drawn: Unsupported")
    machine.wait_for_log("Probe: no BGRT")
    assert not machine.screen().pixels.any()
    machine.send_key("f2")
    machine.wait_for_log(ENTERING_SETUP)
