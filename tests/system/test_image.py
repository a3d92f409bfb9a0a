"""The assembly of the flash image."""

import random
import subprocess
import sys
import uuid
from pathlib import Path

import pytest

from harness.firmware import BUILD, CODE, FOYER, ROOT, VARS, shipped_image
from image.firmware_file import FileType, FirmwareFile, Section, SectionType

STOCK_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")


def test_foyer_is_the_only_setup_in_the_image():
    names = {file.name for file in shipped_image().files}
    assert not names & {"BdsDxe", "UiApp", "SetupBrowser", "DisplayEngine", "DriverHealthManagerDxe", "LogoDxe"}
    assert shipped_image().find(FOYER).to_bytes() == (BUILD / "firmware/foyer.ffs").read_bytes()
    assert shipped_image().find(uuid.UUID("c57ad6b7-0515-40a8-9d21-551652854e37")).name == "Shell"
    assert CODE.stat().st_size == STOCK_CODE.stat().st_size


def raw_file(data):
    return FirmwareFile.from_sections(uuid.UUID(int=1), FileType.FREEFORM, [Section(SectionType.RAW, data)]).to_bytes()


def stock():
    return STOCK_CODE.read_bytes()


@pytest.mark.parametrize("make_inputs, message", [
    pytest.param(lambda: (stock()[:100_000], []), "not the expected stock image: the flash chip is cut short", id="cut"),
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
