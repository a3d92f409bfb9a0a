"""The built firmware, and test images derived from it."""

import fcntl
import functools
import hashlib
import os
import shutil
import time
import uuid
from dataclasses import dataclass, field
from pathlib import Path

from image.code_image import CodeImage
from image.firmware_file import FileType, FirmwareFile, Section, SectionType

ROOT = Path(__file__).resolve().parents[3]
BUILD = ROOT / "build"
CODE, VARS = BUILD / "firmware/code.fd", BUILD / "firmware/vars.fd"
FOYER = "Foyer"
_TEST_PROGRAMS = BUILD / "firmware/test"
_CACHE = BUILD / "system/images"
_CACHE_SECONDS = 600
# It spins for a second and a half before it concludes that the machine has no TPM.
_TPM_PROBE = uuid.UUID("8ad3148f-945f-46b4-8acd-71469ea73945")


def built_file(name):
    """A test driver's or test loader's output, such as "probe.ffs"."""
    path = _TEST_PROGRAMS / name
    if not path.exists():
        raise FileNotFoundError(f"{path} is missing: `make system` builds it")
    return path


def loader(name):
    """The program built from loaders/<name>.cpp, to be put on a drive."""
    return built_file(f"{name}.efi")


@functools.cache
def shipped_image():
    """The built image, opened. Not to be changed."""
    return CodeImage(CODE.read_bytes())


def _driver_file(name):
    return FirmwareFile.parse(built_file(f"{name}.ffs").read_bytes())


def _evict_old_images():
    for path in _CACHE.glob("*.fd"):
        if time.time() - path.stat().st_mtime > _CACHE_SECONDS:
            path.unlink()


@dataclass
class Firmware:
    """How a test's code chip differs from the shipped one. Files are named by their name or their UUID."""

    drivers: list = field(default_factory=list)  # Test drivers that start after Foyer.
    early_drivers: list = field(default_factory=list)  # Test drivers that start before it.
    without: list = field(default_factory=list)  # Files to leave out.
    raw_files: dict = field(default_factory=dict)  # {UUID: bytes} to add, or to put in place of the shipped file.
    replaced: dict = field(default_factory=dict)  # {file: the FirmwareFile to put in its place}.

    def write(self, target):
        """Writes the chip to a file. Each distinct image is packed once, however many tests and workers ask."""
        if self == Firmware():
            shutil.copyfile(CODE, target)
            return
        _CACHE.mkdir(parents=True, exist_ok=True)
        key = self._key()
        cached = _CACHE / f"{key}.fd"
        with open(_CACHE / f"{key[:2]}.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            with open(_CACHE / "evict.lock", "w") as eviction:
                fcntl.flock(eviction, fcntl.LOCK_EX)
                if cached.exists():
                    os.utime(cached)
                _evict_old_images()
            if not cached.exists():
                partial = cached.with_suffix(".partial")
                partial.write_bytes(self._pack())
                partial.rename(cached)
        shutil.copyfile(cached, target)

    def _key(self):
        digest = hashlib.sha256(CODE.read_bytes())
        digest.update(Path(__file__).read_bytes() + repr(self).encode())
        for file in [*map(_driver_file, self.early_drivers + self.drivers), *self.replaced.values()]:
            digest.update(file.body)
        return digest.hexdigest()

    def _pack(self):
        image = CodeImage(CODE.read_bytes())
        image.disable_pei_module(_TPM_PROBE)
        for name in self.early_drivers:
            driver = _driver_file(name)
            depex = Section(SectionType.DXE_DEPEX, image.find(FOYER).section(SectionType.DXE_DEPEX))
            image.add(FirmwareFile.from_sections(driver.guid, driver.type, [depex, *driver.sections]), before=FOYER)
        for name in self.drivers:
            image.add(_driver_file(name))
        for key, file in self.replaced.items():
            image.replace(key, file)
        for key in [*self.without, *(file.guid for file in image.files if file.guid in self.raw_files)]:
            image.remove(key)
        for guid, data in self.raw_files.items():
            image.add(FirmwareFile.from_sections(guid, FileType.FREEFORM, [Section(SectionType.RAW, data)]))
        return image.to_bytes()
