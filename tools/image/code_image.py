"""The code flash chip, opened down to the drivers in its compressed DXE volume.

The chip starts with a volume whose one real file holds an LZMA section. That section unpacks to two volume images,
PEI and DXE. The reset code behind them knows their sizes, so everything is packed again at the sizes found.
"""

import lzma
import struct
import uuid

from . import ImageError
from .firmware_file import FileType, FirmwareFile, Section, SectionType, pack_sections, parse_sections
from .firmware_volume import FirmwareVolume, mark_deleted

_LZMA_SECTION = uuid.UUID("ee4e5898-3914-4259-9d6e-dc7bd79403cf")
_GUID_DEFINED_HEADER_SIZE = 20
_LZMA_PROPERTIES_SIZE = 5
_LZMA_HEADER_SIZE = 13
# The normal setting packs code and fonts some 8% tighter than the quick one, in twice its time; the extreme one,
# slower again, is kept for when that does not fit.
LZMA_PRESETS = (6, 6 | lzma.PRESET_EXTREME)


def _only(items, what):
    if len(items) != 1:
        raise ImageError(f"expected one {what}, found {len(items)}")
    return items[0]


def compress(data, preset):
    settings = {"id": lzma.FILTER_LZMA1, "preset": preset, "dict_size": 1 << 23}
    packed = lzma.compress(data, lzma.FORMAT_ALONE, filters=[settings])
    # Python leaves the size open, but the firmware's decoder needs it.
    return packed[:_LZMA_PROPERTIES_SIZE] + struct.pack("<Q", len(data)) + packed[_LZMA_HEADER_SIZE:]


def _decompress(packed):
    try:
        (size,) = struct.unpack_from("<Q", packed, _LZMA_PROPERTIES_SIZE)
        # With the size left open, streams with and without an end marker are read alike.
        open_ended = packed[:_LZMA_PROPERTIES_SIZE] + b"\xff" * 8 + packed[_LZMA_HEADER_SIZE:]
        data = lzma.LZMADecompressor(lzma.FORMAT_ALONE).decompress(open_ended, size)
    except (lzma.LZMAError, struct.error, OverflowError) as error:
        raise ImageError(f"the compressed volumes are damaged: {error}") from error
    if len(data) != size:
        raise ImageError("the compressed volumes are cut short")
    return data


class CodeImage:
    def __init__(self, data):
        self._outer = FirmwareVolume(data, "the flash chip")
        self._reset_code = data[self._outer.size :]
        images = [i for i, file in enumerate(self._outer.files) if file.type == FileType.VOLUME_IMAGE]
        self._packed_index = _only(images, "file of compressed volumes")
        section = _only(self._outer.files[self._packed_index].sections, "section of compressed volumes")
        if section.type != SectionType.GUID_DEFINED or section.body[:16] != _LZMA_SECTION.bytes_le:
            raise ImageError("the volumes are not compressed with LZMA")
        self._packed_header = section.body[:_GUID_DEFINED_HEADER_SIZE]
        self._sections = parse_sections(_decompress(section.body[_GUID_DEFINED_HEADER_SIZE:]))
        volume_count = sum(s.type == SectionType.VOLUME_IMAGE for s in self._sections)
        if volume_count != 2 or self._sections[-1].type != SectionType.VOLUME_IMAGE:
            raise ImageError("expected a PEI volume and then a DXE volume")
        self._dxe = FirmwareVolume(self._sections[-1].body, "the DXE volume")

    @property
    def files(self):
        """The files of the DXE volume. Drivers that are ready at the same time start in this order."""
        return tuple(self._dxe.files)

    def find(self, key):
        """The file with a name or a GUID."""
        for file in self._dxe.files:
            if key in (file.guid, file.name):
                return file
        raise ImageError(f"the image has no file {key}")

    def add(self, file, before=None):
        """Adds a file at the end, or in front of the file with the name or GUID `before`."""
        if any(other.guid == file.guid for other in self._dxe.files):
            raise ImageError(f"the image already has a file {file.guid} ({file.name})")
        position = self._dxe.files.index(self.find(before)) if before else len(self._dxe.files)
        self._dxe.files.insert(position, file)

    def remove(self, key):
        self._dxe.files.remove(self.find(key))

    def replace(self, key, file):
        self._dxe.files[self._dxe.files.index(self.find(key))] = file

    def disable_pei_module(self, guid):
        """Marks a module of the PEI volume as deleted. Those run where they lie, so none may be moved."""
        index = next(i for i, section in enumerate(self._sections) if section.type == SectionType.VOLUME_IMAGE)
        self._sections[index] = Section(SectionType.VOLUME_IMAGE, mark_deleted(self._sections[index].body, guid))

    def to_bytes(self):
        volumes = pack_sections([*self._sections[:-1], Section(SectionType.VOLUME_IMAGE, self._dxe.to_bytes())])
        guid = self._outer.files[self._packed_index].guid
        for preset in LZMA_PRESETS:
            section = Section(SectionType.GUID_DEFINED, self._packed_header + compress(volumes, preset))
            file = FirmwareFile.from_sections(guid, FileType.VOLUME_IMAGE, [section])
            self._outer.files[self._packed_index] = file
            if self._outer.free_space() >= 0:
                break
        return self._outer.to_bytes() + self._reset_code
