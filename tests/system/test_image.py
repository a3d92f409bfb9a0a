"""The flash image, and its assembly."""

import random
import shlex
import shutil
import subprocess
import sys
import time
import uuid
from pathlib import Path

import pytest

from assemble_image import BUILT_IN_SHELL
from harness.firmware import BUILD, CODE, FOYER, ROOT, VARS, shipped_image
from harness.machine import PATIENCE_SECONDS
from image.firmware_file import FileType, FirmwareFile, Section, SectionType

STOCK_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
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


def test_foyer_is_the_only_setup_in_the_image():
    names = {file.name for file in shipped_image().files}
    assert not names & {"BdsDxe", "UiApp", "SetupBrowser", "DisplayEngine", "DriverHealthManagerDxe", "LogoDxe"}
    assert shipped_image().find(FOYER).to_bytes() == (BUILD / "firmware/foyer.ffs").read_bytes()
    assert shipped_image().find(BUILT_IN_SHELL).name == "Shell"
    assert CODE.stat().st_size == STOCK_CODE.stat().st_size


def raw_file(data):
    return FirmwareFile.from_sections(uuid.UUID(int=1), FileType.FREEFORM, [Section(SectionType.RAW, data)]).to_bytes()


def stock():
    return STOCK_CODE.read_bytes()


@pytest.mark.parametrize("make_inputs, message", [
    pytest.param(lambda: (stock()[:100_000], []), "stock image: the flash chip is cut short", id="cut"),
    pytest.param(lambda: (stock()[:5000] + bytes(64) + stock()[5064:], []), "volumes are damaged", id="damaged"),
    pytest.param(lambda: (CODE.read_bytes(), []), "not the expected stock image: the image has no file", id="ours"),
    pytest.param(lambda: (stock(), [raw_file(b"1"), raw_file(b"2")]), "already has a file", id="duplicate"),
    pytest.param(lambda: (stock(), [raw_file(bytes(9 << 20))]), "do not fit into the DXE volume", id="too large"),
    pytest.param(lambda: (stock(), [raw_file(random.randbytes(3 << 20))]), "do not fit into the flash chip", id="full"),
])
def test_assembly_says_what_is_wrong_and_writes_nothing(tmp_path, make_inputs, message):
    code, files = make_inputs()
    paths = [tmp_path / f"input{index}" for index in range(1 + len(files))]
    for path, content in zip(paths, [code, *files]):
        path.write_bytes(content)
    result = subprocess.run([sys.executable, ROOT / "tools/assemble_image.py", "--stock-code", paths[0],
                             "--stock-vars", VARS, "--code", "code.fd", "--vars", "vars.fd", *paths[1:]],
                            cwd=tmp_path, capture_output=True, text=True)
    assert result.returncode == 1 and message in result.stderr
    assert not list(tmp_path.glob("*.fd"))
