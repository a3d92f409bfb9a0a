"""The download road of the internet update, against real servers on a network of the test's own."""

import io
import subprocess
import zipfile

import pytest

from harness import Drive, loader, variables
from harness.drives import REMOVABLE_MEDIA_LOADER
from harness.network_peer import BEHIND_ROUTER, NetworkPeer

SERVER = "update.example.com"  # The build's default name of the first update server.
INDEX = "/pub/idx/board.idx"


def release(version, date, path):
    return f"<version> {version}\r\n<release-date> {date}\r\n<path> {path}\r\n"


def archive(folder, name, data):
    """Packed by Debian's zip, with no entries for the folders in front of the file."""
    (folder / name).parent.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)
    subprocess.run(["zip", "-q", "-D", "-9", "packed.zip", name], cwd=folder, check=True)
    packed = (folder / "packed.zip").read_bytes()
    (folder / "packed.zip").unlink()
    return packed


@pytest.fixture
def peer(tmp_path):
    www, packing = tmp_path / "www", tmp_path / "packing"
    image = bytes(range(256)) * 4096 + b"the end"
    old = b"an old image " * 1000
    files = {
        INDEX.lstrip("/"): (release(1001, "01/02/2018", "/pub/bios/Q1001.zip")
                            + release(1201, "07/03/2019", "/pub/bios/Q1201.zip")
                            + release(1101, "05/05/2018", "\\pub\\old\\Q1101.zip")).encode(),
        "pub/bios/Q1201.zip": archive(packing, "EFI/BOOT/Q1201.CAP", image),
        "pub/bios/Q1001.zip": archive(packing, "Q1001.CAP", old),
        "pub/bios/crc.zip": bytearray(archive(packing, "CRC.CAP", image)),
    }
    files["pub/bios/crc.zip"][14] ^= 0xFF
    for name, data in files.items():
        (www / name).parent.mkdir(parents=True, exist_ok=True)
        (www / name).write_bytes(bytes(data))
    server = NetworkPeer(tmp_path / "peer", www, {SERVER: "files.example.com", "files.example.com": BEHIND_ROUTER})
    server.image, server.old = image, old
    yield server
    server.close()


def test_the_newest_release_is_downloaded_by_lease_and_name_from_behind_the_router(boot, peer):
    script = f"index {INDEX}\nnewest\ndownload /pub/bios/missing.zip\ndownload /pub/bios/crc.zip\n" \
             "archive /pub/bios/Q1001.zip\nnewest\n"
    longer = b"an older copy " * 100000
    drive = Drive({REMOVABLE_MEDIA_LOADER: loader("net_probe"), "probe.txt": script.encode(),
                   "Q1201.CAP": longer, "Download.zip": longer})
    machine = boot(variables=[variables.timeout(0), variables.network_stack()], drives=[drive], network=peer.backend,
                   pass_fds=peer.pass_fds)
    machine.wait_for_log("Probe: done")
    log = machine.log
    assert "Probe: 1 adapters marked" in log
    assert "Probe: lease Success, 192.0.2.1" in log
    assert "Cable_Init DHCP already complete!" in log and "Probe: lease again Success" in log
    assert f"Probe: server Success, {BEHIND_ROUTER}" in log
    assert "Probe: connected Success" in log
    assert "Probe: index Success, newest 1201 at /pub/bios/Q1201.zip of 3" in log
    assert f"Probe: /pub/bios/Q1201.zip gives Success, {len(peer.image)} bytes as \\Q1201.CAP" in log
    assert "Probe: /pub/bios/missing.zip gives" in log and "HTTP: the server refused the request" in log
    assert "Probe: /pub/bios/crc.zip gives CRC Error" in log
    assert "Probe: /pub/bios/Q1001.zip gives Success, 0 bytes as \\Q1201.CAP" in log
    files = drive.files()
    assert files["Q1201.CAP"] == peer.image
    assert zipfile.ZipFile(io.BytesIO(files["Download.zip"])).read("Q1001.CAP") == peer.old
    assert "CRC.CAP" not in files and not any(name.startswith("EFI/BOOT/Q") for name in files)
    assert "query[A] update.example.com" in peer.log
