"""Foyer is dispatched from flash, and its entry either succeeds whole or leaves nothing behind."""

import shlex
import shutil
import subprocess
import time

import pytest

from harness import demo_disk
from harness.firmware import CODE, FOYER, VARS, shipped_image
from harness.machine import PATIENCE_SECONDS
from image.firmware_file import FirmwareFile, Section, SectionType

PLAIN_COMMAND = """
    qemu-system-x86_64 -machine q35 -accel tcg -m 512 -nodefaults
    -drive if=pflash,format=raw,file=code.fd -drive if=pflash,format=raw,file=vars.fd
    -device VGA,edid=on,xres=1024,yres=768 -device qemu-xhci -device usb-tablet -device virtio-rng-pci
    -netdev user,id=n,restrict=on -device virtio-net-pci,netdev=n,romfile=
    -debugcon file:debug.log -global isa-debugcon.iobase=0x402 -display none"""


def test_the_chips_boot_without_the_launcher(tmp_path):
    shutil.copy(CODE, tmp_path)
    shutil.copy(VARS, tmp_path)
    log = tmp_path / "debug.log"
    log.touch()
    deadline = time.monotonic() + PATIENCE_SECONDS
    with subprocess.Popen(shlex.split(PLAIN_COMMAND), cwd=tmp_path) as qemu:
        while "POST" not in log.read_text() and qemu.poll() is None and time.monotonic() < deadline:
            time.sleep(0.1)
        qemu.kill()
    assert "Foyer: entry: Success" in log.read_text()
    assert "Boot manager: starting POST" in log.read_text()


def test_the_entry_installs_its_protocols_and_strings_in_place_of_another_browser(boot):
    machine = boot(early_drivers=["other_browser"], drivers=["entry_probe"])
    machine.wait_for_log("Probe: done")
    assert machine.log.index("Other browser: Success") < machine.log.index("Foyer: entry: Success")
    assert "Probe: 1 POST services, 1 browsers, 1 boot logo protocols" in machine.log
    assert "Probe: all on one handle" in machine.log
    assert "Probe: German is called Deutsch" in machine.log


def foyer_with_setup_data(change):
    """Foyer's file, with a function applied to the body of its setup-data section. None drops the section."""
    file = shipped_image().find(FOYER)
    sections = [Section(section.type, change(section.body))
                if section.type == SectionType.FREEFORM_SUBTYPE_GUID else section for section in file.sections]
    return FirmwareFile.from_sections(file.guid, file.type, [section for section in sections if section.body])


@pytest.mark.parametrize("change, reason", [
    pytest.param(lambda body: None, "has no setup data", id="missing"),
    pytest.param(lambda body: body[: len(body) // 2], "the setup data has a damaged", id="truncated"),
])
def test_bad_setup_data_is_logged_and_the_machine_boots_without_foyer(boot, change, reason):
    machine = boot(replaced={FOYER: foyer_with_setup_data(change)}, drivers=["entry_probe"], drives=[demo_disk()])
    machine.wait_for_text("Foyer has booted this disk")
    assert reason in machine.log
    assert "Probe: 0 POST services, 0 browsers, 0 boot logo protocols" in machine.log
    assert "Probe: German" not in machine.log
