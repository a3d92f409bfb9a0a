"""Firmware files and their sections, as the Platform Initialization standard lays them out."""

import enum
import struct
import uuid
from dataclasses import dataclass, field

from . import ImageError

FILE_HEADER_SIZE = 24
SECTION_HEADER_SIZE = 4
_MAX_SIZE = 0xFFFFFE
_NO_DATA_CHECKSUM = 0xAA
_STATE_VALID = 0xF8  # Header and data valid, inverted as on flash that erases to ones.
_DEPEX_PUSH, _DEPEX_AND, _DEPEX_TRUE, _DEPEX_END = b"\x02", b"\x03", b"\x06", b"\x08"
_NAMESPACE = uuid.UUID("6f1d3c52-8a47-4be0-9d15-c07e2b94a6f3")


class FileType(enum.IntEnum):
    FREEFORM = 0x02
    DRIVER = 0x07
    APPLICATION = 0x09
    VOLUME_IMAGE = 0x0B
    PAD = 0xF0


class SectionType(enum.IntEnum):
    GUID_DEFINED = 0x02
    PE32 = 0x10
    DXE_DEPEX = 0x13
    USER_INTERFACE = 0x15
    VOLUME_IMAGE = 0x17
    FREEFORM_SUBTYPE_GUID = 0x18
    RAW = 0x19


def align(offset, boundary):
    return -(-offset // boundary) * boundary


def file_size(data, offset):
    """The size, with its header, that the file at an offset declares."""
    return int.from_bytes(data[offset + 20 : offset + 23], "little")


def guid_for_name(name):
    """A stable file GUID for a file that nothing looks up by GUID."""
    return uuid.uuid5(_NAMESPACE, name)


def _size_field(size, what):
    if size > _MAX_SIZE:
        raise ImageError(f"{what} of {size} bytes is larger than the format allows")
    return size.to_bytes(3, "little")


@dataclass(frozen=True)
class Section:
    type: int
    body: bytes = field(repr=False)

    def to_bytes(self):
        return _size_field(SECTION_HEADER_SIZE + len(self.body), "a section") + bytes([self.type]) + self.body


def name_section(name):
    return Section(SectionType.USER_INTERFACE, (name + "\0").encode("utf-16-le"))


def depex_section(protocols):
    """A dependency expression that holds once all the protocols (GUIDs) are installed."""
    pushes = b"".join(_DEPEX_PUSH + guid.bytes_le for guid in protocols) or _DEPEX_TRUE
    return Section(SectionType.DXE_DEPEX, pushes + _DEPEX_AND * (len(protocols) - 1) + _DEPEX_END)


def pack_sections(sections):
    packed = bytearray()
    for section in sections:
        packed += bytes(-len(packed) % 4) + section.to_bytes()
    return bytes(packed)


def parse_sections(data):
    sections = []
    offset = 0
    while offset < len(data):
        size = int.from_bytes(data[offset : offset + 3], "little")
        if not SECTION_HEADER_SIZE <= size <= len(data) - offset:
            raise ImageError(f"the section at {offset:#x} has an impossible size, {size}")
        sections.append(Section(data[offset + 3], data[offset + SECTION_HEADER_SIZE : offset + size]))
        offset = align(offset + size, 4)
    return sections


@dataclass(frozen=True)
class FirmwareFile:
    guid: uuid.UUID
    type: int
    body: bytes = field(repr=False)

    @classmethod
    def from_sections(cls, guid, file_type, sections):
        return cls(guid, file_type, pack_sections(sections))

    @classmethod
    def parse(cls, data, offset=0):
        """The file that starts at an offset of the data."""
        header = data[offset : offset + FILE_HEADER_SIZE]
        size = file_size(header, 0)
        if len(header) < FILE_HEADER_SIZE or not FILE_HEADER_SIZE <= size <= len(data) - offset:
            raise ImageError(f"the firmware file at {offset:#x} is cut short")
        guid, file_type, attributes = uuid.UUID(bytes_le=header[:16]), header[18], header[19]
        if attributes:
            # Such a file is aligned or checksummed, and would not survive being moved.
            raise ImageError(f"firmware file {guid} has the unsupported attributes {attributes:#x}")
        return cls(guid, file_type, data[offset + FILE_HEADER_SIZE : offset + size])

    @property
    def sections(self):
        return [] if self.type == FileType.PAD else parse_sections(self.body)

    @property
    def name(self):
        """The text of the user-interface section, or None."""
        body = self.section(SectionType.USER_INTERFACE)
        return body and body.decode("utf-16-le").rstrip("\0")

    def section(self, section_type):
        """The body of the first section of a type, or None."""
        return next((s.body for s in self.sections if s.type == section_type), None)

    def to_bytes(self):
        size = _size_field(FILE_HEADER_SIZE + len(self.body), f"firmware file {self.guid}")
        checksum = -(sum(self.guid.bytes_le) + self.type + sum(size)) & 0xFF
        fields = (self.guid.bytes_le, checksum, _NO_DATA_CHECKSUM, self.type, 0, size, _STATE_VALID)
        return struct.pack("<16sBBBB3sB", *fields) + self.body
