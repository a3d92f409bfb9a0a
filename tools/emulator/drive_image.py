"""Disk images with one FAT volume, made and read with mtools."""

import struct
import subprocess
import tempfile
import uuid
import zlib
from pathlib import Path

SECTOR = 512
MEBIBYTE = 1 << 20
PARTITION_START = MEBIBYTE // SECTOR
_SYSTEM_PARTITION = uuid.UUID("c12a7328-f81f-11d2-ba4b-00a0c93ec93b")
_GPT_ENTRY_COUNT, _GPT_ENTRY_SIZE = 128, 128
_GPT_TABLE_SECTORS = _GPT_ENTRY_COUNT * _GPT_ENTRY_SIZE // SECTOR


class DriveError(Exception):
    pass


class DriveImage:
    """A disk image file. With a partition GUID the volume is a GPT partition; without, it fills the disk."""

    def __init__(self, path, partition_guid=None):
        self.path = Path(path)
        self.partition_guid = partition_guid

    @property
    def partition_sectors(self):
        # A mebibyte stays free at each end, for the two copies of the partition table.
        return self.path.stat().st_size // SECTOR - 2 * PARTITION_START

    def format(self, mebibytes, label):
        """Creates the image, empty."""
        with self.path.open("wb") as disk:
            disk.truncate(mebibytes * MEBIBYTE)
        sectors = mebibytes * MEBIBYTE // SECTOR
        if self.partition_guid:
            self._write_partition_table(sectors)
            sectors = self.partition_sectors
        fat32 = ["-F"] if mebibytes > 512 else []
        self._mtools("mformat", *fat32, "-T", str(sectors), "-h", "64", "-s", "32", "-v", label, "::")

    def add_folder(self, folder):
        """Copies the contents of a folder to the root of the volume."""
        entries = sorted(Path(folder).absolute().iterdir())
        if entries:
            self._mtools("mcopy", "-s", "-m", "-D", "o", "-Q", *entries, "::")

    def add_files(self, files):
        """Writes {path on the volume: bytes, or the Path of a file to copy}."""
        with tempfile.TemporaryDirectory() as folder:
            for name, content in files.items():
                target = Path(folder, name)
                target.parent.mkdir(parents=True, exist_ok=True)
                target.write_bytes(content.read_bytes() if isinstance(content, Path) else content)
            self.add_folder(folder)

    def read_files(self):
        """Everything on the volume as {path with forward slashes: bytes}."""
        with tempfile.TemporaryDirectory() as folder:
            self._mtools("mcopy", "-s", "-n", "::", folder)
            files = (path for path in Path(folder).rglob("*") if path.is_file())
            return {path.relative_to(folder).as_posix(): path.read_bytes() for path in files}

    def _mtools(self, command, *arguments):
        volume = f"{self.path}@@{PARTITION_START * SECTOR}" if self.partition_guid else self.path
        result = subprocess.run([command, "-i", volume, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, env={"PATH": "/usr/bin", "LC_ALL": "C.UTF-8", "MTOOLS_SKIP_CHECK": "1"})
        if result.returncode:
            raise DriveError(f"{command} failed on {self.path}: {result.stderr.strip()}")

    def _write_partition_table(self, sectors):
        last = sectors - 1
        entries = struct.pack("<16s16sQQ", _SYSTEM_PARTITION.bytes_le, self.partition_guid.bytes_le, PARTITION_START,
                              PARTITION_START + self.partition_sectors - 1).ljust(_GPT_TABLE_SECTORS * SECTOR, b"\0")

        def header(own, other, table):
            def pack(checksum):
                return struct.pack("<8sIII4xQQQQ16sQIII", b"EFI PART", 0x10000, 92, checksum, own, other,
                                   2 + _GPT_TABLE_SECTORS, last - 1 - _GPT_TABLE_SECTORS,
                                   uuid.uuid5(self.partition_guid, "disk").bytes_le, table, _GPT_ENTRY_COUNT,
                                   _GPT_ENTRY_SIZE, zlib.crc32(entries))

            return pack(zlib.crc32(pack(0))).ljust(SECTOR, b"\0")

        protective = struct.pack("<446xB3sB3sII48xH", 0, b"\0\2\0", 0xEE, b"\xff\xff\xff", 1, last, 0xAA55)
        with self.path.open("r+b") as disk:
            disk.write(protective + header(1, last, 2) + entries)
            disk.seek((last - _GPT_TABLE_SECTORS) * SECTOR)
            disk.write(entries + header(last, 1, last - _GPT_TABLE_SECTORS))
