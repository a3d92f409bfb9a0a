"""The reference board's own drivers."""

import dataclasses
import re

import pytest

from harness import Drive, Variable, demo_disk, device_paths, loader, probe, variables
from harness.drives import REMOVABLE_MEDIA_LOADER


@pytest.fixture
def run_loader(boot):
    def run(name, files=None, **machine):
        drive = Drive({REMOVABLE_MEDIA_LOADER: loader(name), **(files or {})})
        return boot(variables=[variables.timeout(0)], drives=[drive], **machine)

    return run


def wait_for_boot_options(machine):
    machine.wait_for_log(re.compile("Boot manager: .*POST"))
    machine.power_off()
    return machine.boot_options()


def test_smoke_grub_starts_from_the_demo_disk_and_takes_keys(boot):
    machine = boot(drives=[demo_disk()])
    machine.wait_for_text("Foyer has booted this disk")
    machine.press("down", "up", "enter")
    machine.wait_for_text("An operating system would start here")


def test_a_machine_without_its_setup_still_boots(boot):
    boot(without=["Foyer"], drives=[demo_disk()]).wait_for_text("Foyer has booted this disk")


def test_factory_values_fill_in_only_what_is_missing(boot):
    machine = boot()
    wait_for_boot_options(machine)
    store = machine.variable_store()
    assert store.find("Timeout") == variables.timeout(3)
    assert store.find("ZELVRXSetup") == variables.passwords(logo_mode=2)
    assert store.find("PlatformLang").data == b"en-US\0"
    assert store.find("SIBoardItemControl").data == bytes(index in (1, 7, 24) for index in range(29))

    chosen = [variables.timeout(9), variables.passwords(logo_mode=0), Variable("PlatformLang", b"ko-KR\0")]
    machine.power_on(chosen)
    wait_for_boot_options(machine)
    assert [machine.variable_store().find(variable.name) for variable in chosen] == chosen


def test_boot_options_follow_the_drives_and_keep_the_users_order(boot):
    bootable = {REMOVABLE_MEDIA_LOADER: b"MZ"}
    first, second, third = (Drive(bootable, "sata", model=model) for model in ("First", "Second", "Third"))
    machine = boot(variables=[variables.timeout(variables.WAIT_FOR_A_KEY)],
                   drives=[first, second, third, Drive(bootable), Drive({"data.txt": b"no loader"})])
    options = wait_for_boot_options(machine)
    assert [option.name for option in options] == ["UEFI: First", "UEFI: Second", "UEFI: Third",
                                                   "UEFI: QEMU QEMU HARDDISK"]

    # The user reverses the order and disables the first drive; a system adds an option; two drives change.
    one, two, three, stick = options
    system = variables.boot_option(7, "UEFI: System", device_paths.file_on(third, "gone.efi"))
    machine.drives = [first, second, Drive(bootable, "nvme"), machine.drives[3]]
    machine.power_on([system, variables.boot_option(one.number, one.name, one.path, attributes=0),
                      variables.boot_order(stick.number, 7, three.number, two.number, one.number)])
    options = wait_for_boot_options(machine)
    assert [option.name for option in options if option.active] == [stick.name, "UEFI: System", two.name,
                                                                    "UEFI: NVMe Drive"]
    assert [option for option in options if not option.active] == [dataclasses.replace(one, attributes=0)]
    assert machine.variable(f"Boot{three.number:04X}") is None


@pytest.mark.parametrize("qemu", [[], ["-device", "usb-kbd"]], ids=["ps2", "usb"])
def test_key_records_and_the_keyboard_lock(run_loader, qemu):
    machine = run_loader("key_echo", qemu=qemu)
    machine.wait_for_log("Keys: ready")
    machine.press("del", "+", "shift+tab", "f9", *"opens\nopen\nx", settle=False)
    machine.wait_for_log("Key 0 78")
    assert re.findall("Key (.*)", machine.log) == ["8 0 80000000", "0 2B 80000000", "0 9 80000002", "13 0 80000000",
                                                   "0 78 80000000"]


def pointer_states(machine):
    return re.findall("Observer: pointer (.*)", machine.log)


def test_a_tablet_reaches_every_pixel_and_a_slow_reader_loses_no_click(run_loader):
    machine = run_loader("pointer_echo")
    machine.wait_for_log("Observer: pointer 512 384 0")
    machine.move((1023, 767))
    machine.click((0, 0))
    machine.click((333, 77), "right")
    machine.scroll(2)
    machine.scroll(-1)
    machine.move((1, 1))
    assert pointer_states(machine)[1:] == ["1023 767 0", "0 0 0", "0 0 6", "0 0 0",
                                           *(f"333 77 {code}" for code in (0, 1, 0, 10, 0, 10, 0, 7, 0)), "1 1 0"]


def test_a_mouse_may_come_and_go(run_loader):
    machine = run_loader("pointer_echo", pointer=None)
    machine.wait_for_log("Observer: pointer 512 384 0")
    machine.execute("device_add", driver="usb-mouse", id="mouse")
    machine.wait_for_log("Pointer: device attached")
    machine.move_by(-600, 16)
    machine.wait_for_log("Observer: pointer 0 400 0")
    machine.button("left", True)
    machine.execute("device_del", id="mouse")
    machine.wait_for_log("Observer: pointer 0 400 0")


def test_the_console_has_glyphs_for_our_languages(run_loader):
    widths = {"ç": 8, "Р": 8, "中": 16, "語": 16, "한": 16}
    machine = run_loader("console_glyphs", {"text.txt": "".join(widths).encode("utf-16-le")})
    machine.wait_for_log("Glyphs: done")
    found = re.findall(r"Glyph (\w+): (\d+)", machine.log)
    assert {chr(int(code, 16)): int(width) for code, width in found} == widths


def test_the_board_answers_for_its_stores_as_the_routing_spells_them(boot):
    machine = probe.start(boot, "answers|Setup", "answers|KFan", network=False)
    answers = probe.rows(probe.report(machine), "answer")
    assert answers == ["same"] * 10
