"""The demo disk: Debian's GRUB on a system partition, with a small menu."""

import uuid
from pathlib import Path

from .drive_image import DriveImage

_GRUB = Path("/usr/lib/grub/x86_64-efi/monolithic/grubx64.efi")
_PARTITION = uuid.UUID("0b5c7a1e-64d2-4f38-a9c6-3e81d7f25b40")
_MENU = b"""\
menuentry "Foyer has booted this disk" {
  echo "An operating system would start here. Press Enter."
  read
}
menuentry "Restart into setup" { fwsetup }
menuentry "Try the next boot option" { exit }
menuentry "Restart" { reboot }
menuentry "Power off" { halt }
"""


def make_demo_disk(path):
    disk = DriveImage(path, _PARTITION)
    disk.format(64, "DEMO")
    disk.add_files({"EFI/BOOT/BOOTX64.EFI": _GRUB, "EFI/debian/grub.cfg": _MENU})
    return disk
