"""A firmware volume: a header, then firmware files, then erased flash."""

import struct

from . import ImageError
from .firmware_file import FILE_HEADER_SIZE, FirmwareFile, align, file_size

_ERASED = b"\xff"
_STATE_DELETED = 0x10
_HEADER = struct.Struct("<32xQ4s4xH")  # Volume length, signature, header length.


def _file_offsets(volume):
    _, _, header_size = _HEADER.unpack_from(volume)
    offset = align(header_size, 8)
    while volume[offset : offset + FILE_HEADER_SIZE].strip(_ERASED):
        yield offset
        offset = align(offset + max(file_size(volume, offset), FILE_HEADER_SIZE), 8)


def mark_deleted(volume, guid):
    """The bytes of a volume, with one of its files deleted in place."""
    for offset in _file_offsets(volume):
        if volume.startswith(guid.bytes_le, offset):
            state = offset + FILE_HEADER_SIZE - 1
            return volume[:state] + bytes([volume[state] & ~_STATE_DELETED]) + volume[state + 1 :]
    raise ImageError(f"the volume has no file {guid}")


class FirmwareVolume:
    """The volume at the start of some bytes. Its size is fixed; `files` may be edited."""

    def __init__(self, data, description):
        self._description = description
        if len(data) < _HEADER.size:
            raise ImageError(f"{description} is cut short")
        self.size, signature, header_size = _HEADER.unpack_from(data)
        if signature != b"_FVH":
            raise ImageError(f"{description} does not start with a firmware volume header")
        if self.size > len(data):
            raise ImageError(f"{description} is cut short")
        data = data[: self.size]
        self._header = data[:header_size]
        self.files = [FirmwareFile.parse(data, offset) for offset in _file_offsets(data)]

    def free_space(self):
        """The bytes left behind the files; negative when they do not fit."""
        return self.size - len(self._pack())

    def to_bytes(self):
        packed = self._pack()
        if len(packed) > self.size:
            excess = len(packed) - self.size
            raise ImageError(f"the files do not fit into {self._description}: {excess} bytes too many")
        return packed.ljust(self.size, _ERASED)

    def _pack(self):
        packed = bytearray(self._header)
        for file in self.files:
            packed += _ERASED * (-len(packed) % 8) + file.to_bytes()
        return bytes(packed)
