"""The BIOS update tool and the user-profile tool, on the real flash chips."""

import os
import struct
import uuid
from pathlib import Path

from harness import Drive, Variable, variables
from harness.firmware import BUILD
from image import capsule
from test_passwords import enter, stored

UPDATE = BUILD / "firmware/update.cap"
DEVELOPMENT_KEY = BUILD / "development_key.pem"
MODEL = "KAV-Q101M-CORE-SERIES"
# The test driver update_boot_mode takes the boot mode from this raw file, and the capsule from a drive.
BOOT_MODE_FILE = uuid.UUID("5b0c2f4e-1a6d-4c57-9e38-7d21a4f0c6b1")
CAPSULE_FILE = "CAPSULE.BIN"
FLASH_UPDATE_MODE = 0x12
SMBUS_ADDRESS = 148  # in Setup
CORNER = (1000, 750)
PROGRESS_BAR = (40, 728, 944, 12)
PASSWORD = "kept over updates"
SUMMARY_INFORMATION = (0, 80, 250, 60)
KEPT_VARIABLES = ("Setup", "BootOrder", "ZELVRXSetup")


def image_of(update):
    """The code image inside a capsule."""
    return update[struct.unpack_from("<H", update, 28)[0]:]


def open_update_tool(machine):
    machine.wait_for_setup()
    machine.click("Tool")
    machine.click("BIOS Update")
    # The board allows the internet update, so the tool first asks for the method: the first press chooses it.
    machine.wait_for_text("Please select the BIOS update method.")
    machine.press("enter")
    machine.press("enter")
    machine.wait_for_text_gone("Please select the BIOS update method.")


def choose(machine, name):
    machine.click(name)
    machine.move(CORNER)  # The pointer would cover what the next step looks for.


def read_file(machine, name):
    choose(machine, name)
    machine.wait_for_text("Do you want to read this file?")
    machine.press("enter")


def test_an_update_from_a_usb_folder_is_written_and_the_settings_stay(boot):
    kept = [variables.passwords(user=stored(PASSWORD)), variables.boot_order(3, 1, 2)]
    machine = boot(variables=[variables.setup_request(), *kept],
                   drives=[Drive({"BIOS/update.cap": UPDATE.read_bytes()})])
    enter(machine, "Enter Password", PASSWORD)
    open_update_tool(machine)
    machine.wait_for_text("1002")
    choose(machine, "BIOS")
    machine.wait_for_text("File Path: fs0:\\BIOS\\")
    read_file(machine, "update.cap")
    machine.wait_for_text("Do you really want to update BIOS?")
    machine.wait_for_text("Ver. 1201")
    before = {name: machine.variable(name) for name in KEPT_VARIABLES}
    machine.press("enter")
    machine.wait_for_text("Processing...")
    machine.wait_for_change(machine.screen(), region=PROGRESS_BAR)  # The bar moves.
    machine.wait_for_log("Flash: wrote version 1201")
    machine.wait_for_text("Update successfully! System will be reset!")
    # Nobody answers: the machine resets by itself.
    machine.wait_for_reset()
    machine.wait_for_log("Flash: driver of version 1201 started")
    enter(machine, "Enter Password", PASSWORD)
    machine.enter_setup()
    machine.press("f7")
    # The version wraps below the model name in the summary's information panel.
    machine.wait_for_text("BIOS Ver.", region=SUMMARY_INFORMATION)
    machine.wait_for_text("1201", region=SUMMARY_INFORMATION)
    assert {name: machine.variable(name) for name in KEPT_VARIABLES} == before


def test_images_that_were_not_signed_for_this_board_never_run(boot):
    update = UPDATE.read_bytes()
    image = image_of(update)
    tampered = bytearray(update)
    tampered[len(update) // 2] ^= 1
    files = {
        "BIOS/tampered.cap": bytes(tampered),
        "BIOS/foreign.cap": capsule.sign(image, MODEL, capsule.new_key()),
        "BIOS/othermodel.cap": capsule.sign(image, "OTHER-BOARD", capsule.load_key(DEVELOPMENT_KEY)),
        "BIOS/truncated.cap": update[:-1],
        "BIOS/noise.cap": os.urandom(len(update)),
    }
    machine = boot(variables=[variables.setup_request()], drives=[Drive(files, mebibytes=64)])
    chip = Path(machine.code_path).read_bytes()
    open_update_tool(machine)
    choose(machine, "BIOS")
    for name in files:
        read_file(machine, name.split("/")[1])
        machine.wait_for_text("Selected file is not a proper BIOS!")
        machine.press("enter")
        machine.wait_for_text_gone("Selected file is not a proper BIOS!")
    assert "driver of version 1201" not in machine.log, "no refused image's driver started"
    machine.power_off()
    assert Path(machine.code_path).read_bytes() == chip


def test_a_write_protected_chip_says_why(boot):
    machine = boot(variables=[variables.setup_request()], drives=[Drive({"update.cap": UPDATE.read_bytes()})],
                   code_read_only=True)
    open_update_tool(machine)
    read_file(machine, "update.cap")
    machine.wait_for_text("Do you really want to update BIOS?")
    machine.press("enter")
    machine.wait_for_text("BIOS update failed!")
    machine.wait_for_text("write-protected")
    assert not machine.screen().find("Update successfully")


def test_the_flash_update_boot_mode_writes_the_capsule_without_a_question(boot):
    machine = boot(drivers=["update_boot_mode"], raw_files={BOOT_MODE_FILE: struct.pack("<I", FLASH_UPDATE_MODE)},
                   drives=[Drive({CAPSULE_FILE: UPDATE.read_bytes()})])
    machine.wait_for_log("Boot manager: boot mode 12 opens the update tool")
    machine.wait_for_log("Flash: wrote version 1201")
    machine.wait_for_text("Update successfully! System will be reset!")
    assert not machine.screen().find("Do you")
    machine.wait_for_reset()


def test_the_flash_update_boot_mode_without_a_capsule_says_update_failed(boot):
    machine = boot(drivers=["update_boot_mode"], raw_files={BOOT_MODE_FILE: struct.pack("<I", FLASH_UPDATE_MODE)})
    machine.wait_for_text("Update failed!")
    machine.press("enter")
    machine.wait_for_text("VORN KZ Flash 3 Utility")
    assert "Flash: wrote" not in machine.log


def open_profile_tool(machine):
    machine.wait_for_setup()
    machine.click("Tool")
    machine.click("User Profile")
    machine.wait_for_text("VORN User Profile allows you")


def save_as(machine, keys, name):
    machine.press(keys)
    machine.wait_for_text("as a new file to the USB drive?")
    machine.type(name)
    machine.press("enter")


def load_profile(machine, name):
    choose(machine, name)
    machine.wait_for_text("Do you want to load the BIOS settings?")
    machine.press("enter")


def test_a_profile_brings_the_settings_back_and_a_damaged_one_changes_nothing(boot):
    first = Drive()
    machine = boot(variables=[variables.setup_request()], drives=[first])
    open_profile_tool(machine)
    save_as(machine, "f2", "BASE")
    machine.wait_for_text("BIOS settings saved: fs0:\\BASE.CMO")
    machine.press("enter")
    setup = machine.variable("Setup")
    machine.power_off()
    profile = first.files()["BASE.CMO"]
    damaged = bytearray(profile)
    damaged[len(profile) // 2] ^= 1

    changed = bytearray(setup)
    changed[SMBUS_ADDRESS] = 0x2A
    second = Drive({"BASE.CMO": profile, "DAMAGED.CMO": bytes(damaged)})
    machine = boot(variables=[variables.setup_request(), Variable("Setup", bytes(changed), variables.SETUP)],
                   drives=[second])
    open_profile_tool(machine)
    load_profile(machine, "DAMAGED.CMO")
    machine.wait_for_text("(File has been damaged)")
    machine.press("enter")
    load_profile(machine, "BASE.CMO")
    machine.wait_for_text("BIOS settings loaded successfully!")
    machine.press("enter")
    # The loaded values are not saved yet; the text list shows them as they stand.
    save_as(machine, "ctrl+f2", "LIST")
    machine.wait_for_text("BIOS settings saved: fs0:\\LIST_setting.txt")
    machine.press("enter")
    machine.press("esc")
    machine.wait_for_text("Do you want to exit VORN User Profile?")
    machine.press("enter")
    machine.press("f10")
    machine.wait_for_text("Save configuration and reset?")
    machine.click("Ok")
    machine.wait_for_reset()
    machine.power_off()
    assert machine.variable("Setup")[SMBUS_ADDRESS] == setup[SMBUS_ADDRESS]
    text = second.files()["LIST_setting.txt"]
    assert text[:2] == b"\xff\xfe"
    assert "\r\nSMBus Slave Address [1f]\r\n" in text[2:].decode("utf-16-le")
