"""The variable flash chip: a volume header, a store header, then a log of variable records."""

import struct
import uuid
from dataclasses import dataclass, field

from . import ImageError
from .firmware_file import align

GLOBAL_VARIABLE = uuid.UUID("8be4df61-93ca-11d2-aa0d-00e098032b8c")
NON_VOLATILE, BOOT_SERVICE_ACCESS, RUNTIME_ACCESS = 1, 2, 4

_AUTHENTICATED_STORE = uuid.UUID("aaf32c78-947b-439a-a180-2e144ec37792")
_VOLUME_HEADER_LENGTH = struct.Struct("<48xH")
_STORE_HEADER = struct.Struct("<16sI8x")  # Format, size.
# Marker, state, attributes, authentication fields, name size, data size, vendor.
_RECORD_HEADER = struct.Struct("<HBxI28sII16s")
_RECORD_MARKER = 0x55AA
_STATE_ADDED, _STATE_BEING_REPLACED = 0x3F, 0x3E


@dataclass(frozen=True)
class Variable:
    name: str
    data: bytes
    guid: uuid.UUID = GLOBAL_VARIABLE
    attributes: int = NON_VOLATILE | BOOT_SERVICE_ACCESS | RUNTIME_ACCESS
    authentication: bytes = field(default=bytes(28), repr=False)


class VariableStore:
    def __init__(self, data):
        self._data = data
        try:
            (store,) = _VOLUME_HEADER_LENGTH.unpack_from(data)
            store_format, size = _STORE_HEADER.unpack_from(data, store)
        except struct.error as error:
            raise ImageError("the variable store is cut short") from error
        if store_format != _AUTHENTICATED_STORE.bytes_le or store + size > len(data):
            raise ImageError("the variable store is not in the expected format")
        self._start, self._end = store + _STORE_HEADER.size, store + size
        self._variables = {}
        for state, variable in self._records():
            key = variable.name, variable.guid
            if state == _STATE_ADDED or key not in self._variables:
                self._variables[key] = variable

    def __iter__(self):
        return iter(self._variables.values())

    def find(self, name, guid=None):
        """The variable with a name, or None. The vendor GUID is needed only where the name is ambiguous."""
        found = [v for v in self if v.name == name and guid in (None, v.guid)]
        if len(found) > 1:
            raise ImageError(f"several vendors have a variable {name}")
        return found[0] if found else None

    def set(self, variable):
        """Adds or replaces a variable; one without data is deleted."""
        if variable.data:
            self._variables[variable.name, variable.guid] = variable
        else:
            self._variables.pop((variable.name, variable.guid), None)

    def to_bytes(self):
        records = bytearray()
        for variable in self:
            name = (variable.name + "\0").encode("utf-16-le")
            records += b"\xff" * (-len(records) % 4)
            records += _RECORD_HEADER.pack(_RECORD_MARKER, _STATE_ADDED, variable.attributes, variable.authentication,
                                           len(name), len(variable.data), variable.guid.bytes_le)
            records += name + variable.data
        room = self._end - self._start
        if len(records) > room:
            raise ImageError(f"the variables do not fit into the store: {len(records) - room} bytes too many")
        return self._data[: self._start] + records.ljust(room, b"\xff") + self._data[self._end :]

    def _records(self):
        """Yields the state and content of each live record."""
        offset = self._start
        while offset + _RECORD_HEADER.size <= self._end:
            marker, state, attributes, authentication, name_size, data_size, guid = _RECORD_HEADER.unpack_from(
                self._data, offset)
            if marker != _RECORD_MARKER:
                return
            name_start = offset + _RECORD_HEADER.size
            data_start = name_start + name_size
            if data_start + data_size > self._end:  # A header that was only partly written has no body.
                offset = name_start
                continue
            if state in (_STATE_ADDED, _STATE_BEING_REPLACED):
                name = self._data[name_start:data_start].decode("utf-16-le").rstrip("\0")
                data = self._data[data_start : data_start + data_size]
                yield state, Variable(name, data, uuid.UUID(bytes_le=guid), attributes, authentication)
            offset = align(data_start + data_size, 4)
