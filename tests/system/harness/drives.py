"""The drives of a test machine."""

import uuid
from pathlib import Path

from emulator import command_line
from emulator.demo_disk import make_demo_disk
from emulator.drive_image import DriveImage

REMOVABLE_MEDIA_LOADER = "EFI/BOOT/BOOTX64.EFI"


class Drive:
    """A FAT drive, made when a machine is started with it.

    `content` is a folder, or {path: bytes or Path}. `bus` is "usb", "sata", "nvme" or "virtio". A drive is
    partitioned (GPT) unless it is on USB, or as `partitioned` says.
    """

    def __init__(self, content=None, bus="usb", *, mebibytes=32, label="TEST", partitioned=None, read_only=False,
                 model=None):
        self._content = content or {}
        self._bus = bus
        self._mebibytes = mebibytes
        self._label = label
        self._read_only = read_only
        self._model = model
        self._image = None
        self.partition_guid = uuid.uuid4() if (bus != "usb" if partitioned is None else partitioned) else None

    @property
    def mebibytes(self):
        return self._mebibytes

    def files(self):
        """What is on the drive now: {path with forward slashes: bytes}."""
        return self._image.read_files()

    def attach(self, folder, index):
        """Returns the drive's QEMU arguments. A drive that was attached before keeps its content."""
        self._image = self._image or self._make_image(folder / f"drive-{uuid.uuid4().hex[:8]}.img")
        return command_line.drive(self._image.path, index, self._bus, self._read_only, self._model)

    def _make_image(self, path):
        image = DriveImage(path, self.partition_guid)
        image.format(self._mebibytes, self._label)
        if isinstance(self._content, Path):
            image.add_folder(self._content)
        else:
            image.add_files(self._content)
        return image


class _DemoDisk(Drive):
    def _make_image(self, path):
        return make_demo_disk(path)


def demo_disk():
    """The disk of `make run`, whose GRUB menu shows "Foyer has booted this disk"."""
    return _DemoDisk(bus="sata", model="Demo Disk")
