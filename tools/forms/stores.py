"""Variable stores, their fields and their default values."""

import re
import struct

import hii

from . import ifr
from .ifr import Op, op
from .source import Entry

# Who keeps a store: the forms driver, behind Config Access; Foyer, as a plain variable; somebody else, so that Foyer
# only reads it; or nobody, so that it lives in the working values alone.
_KIND_FLAGS = {"driver": [], "plain": [], "status": ["never-written"], "scratch": ["never-written", "never-read"]}
_PLAIN_INDEXES = {*range(1, 16), *range(22, 26), *range(47, 55)}
_STORED_RUNTIME = 7

_NVAR_HEADER_SIZE = 10
_NVAR_NO_NEXT = b"\xff\xff\xff"
_NVAR_VALID_WITH_ASCII_NAME_AND_GUID = 0x86


class Field:
    def __init__(self, store, name, entry):
        entry.allow("at", "size", "default")
        self.store, self.name, self.entry = store, name, entry
        self.offset, self.size = entry.number("at"), entry.number("size", 1)
        self.question_id = None
        if self.offset + self.size > store.size:
            entry.fail(f"{name} lies outside the {store.size} bytes of {store.name}")

    def set_default(self, standard, factory=None):
        for image, value in zip(self.store.defaults, (standard, factory or standard)):
            image[self.offset : self.offset + len(value)] = value


class Store:
    def __init__(self, entry, number):
        entry.allow("name", "guid", "size", "kind", "index", "id", "attributes", "efi", "reset", "special", "fields",
                    "bytes")
        self.entry, self.name, self.guid = entry, entry["name"], entry["guid"]
        self.size, self.id = entry.number("size"), entry.number("id", number)
        self.attributes = entry.number("attributes", _STORED_RUNTIME)
        self.kind = entry.get("kind", "driver")
        self.flags = entry.pick(_KIND_FLAGS, self.kind) + (["efi"] if "efi" in entry else [])
        self.needs_reset = "reset" in entry
        plain = "efi" in entry or entry.number("index", 0) in _PLAIN_INDEXES
        if plain == (self.kind == "driver") and self.kind != "scratch":
            entry.fail("a store is plain exactly when it is declared 'efi' or has one of the plain indexes")

        start = bytes(entry.to_number(byte) for byte in entry.get("bytes", [])).ljust(self.size, b"\0")
        if len(start) > self.size:
            entry.fail("there are more 'bytes' than the store has")
        self.defaults = bytearray(start), bytearray(start)  # standard and factory
        self.fields = {name: Field(self, name, self._entry_of(source))
                       for name, source in entry.get("fields", {}).items()}
        self._check_overlaps()

    def _entry_of(self, source):
        if isinstance(source, Entry):
            return source
        short = Entry(at=source)
        short.where = self.entry.where
        return short

    def _check_overlaps(self):
        fields = sorted(self.fields.values(), key=lambda field: field.offset)
        for earlier, later in zip(fields, fields[1:]):
            if earlier.offset + earlier.size > later.offset:
                later.entry.fail(f"{later.name} overlaps {earlier.name}")

    @property
    def has_defaults(self):
        """False for a store whose value is a state of the machine rather than a setting."""
        return self.kind == "driver" or any("default" in field.entry for field in self.fields.values())

    def declaration(self):
        guid, name = hii.guid_bytes(self.guid), self.name.encode() + b"\0"
        if "efi" in self.entry:
            return op(Op.VARSTORE_EFI,
                      ifr.words(self.id) + guid + struct.pack("<IH", self.attributes, self.size) + name)
        return op(Op.VARSTORE, guid + ifr.words(self.id, self.size) + name)

    def layout(self):
        """Its lines in the setup data's layout file."""
        if "index" in self.entry:
            flags = f" flags={','.join(self.flags)}" if self.flags else ""
            yield (f"variable {self.entry.number('index')} {self.guid} {self.name} size={self.size} "
                   f"attributes={self.attributes} id={self.id}{flags}")
        if "special" in self.entry:
            yield f"special {self.guid} " + re.sub(r"\s+", " ", self.entry["special"])


def default_image(stores, which):
    """An NVAR store image of the standard (0) or factory (1) defaults."""
    image = b""
    for store in stores:
        if store.has_defaults:
            body = hii.guid_bytes(store.guid) + store.name.encode() + b"\0" + store.defaults[which]
            image += b"NVAR" + ifr.words(_NVAR_HEADER_SIZE + len(body)) + _NVAR_NO_NEXT
            image += bytes([_NVAR_VALID_WITH_ASCII_NAME_AND_GUID]) + body
    # The place of GUID number 0, which no record of ours refers to.
    return image + bytes(len(hii.guid_bytes(ifr.EXTENSION_GUID)))
