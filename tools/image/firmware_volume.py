"""A firmware volume: a header, then firmware files, then erased flash."""

import struct

from . import ImageError
from .firmware_file import FILE_HEADER_SIZE, FirmwareFile, align

_ERASED = b"\xff"
_HEADER = struct.Struct("<32xQ4s4xH")  # Volume length, signature, header length.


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
        self.files = []
        offset = align(header_size, 8)
        while data[offset : offset + FILE_HEADER_SIZE].strip(_ERASED):
            self.files.append(FirmwareFile.parse(data, offset))
            offset = align(offset + FILE_HEADER_SIZE + len(self.files[-1].body), 8)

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
