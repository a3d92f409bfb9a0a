"""The binary layout of HII packages."""

import struct
import uuid

FORMS_PACKAGE = 0x02
STRINGS_PACKAGE = 0x04
END_PACKAGE = 0xDF

LANGUAGE_NAME_ID = 1

_PACKAGE_HEADER_SIZE = 4
_LANGUAGE_WINDOW_SIZE = 32
_BLOCK_END = 0x00
_BLOCK_STRING = 0x14
_BLOCK_SKIP = 0x21


def guid_bytes(text):
    return uuid.UUID(text).bytes_le


def utf16z(text):
    return text.encode("utf-16-le") + b"\0\0"


def package(kind, body):
    return struct.pack("<I", kind << 24 | _PACKAGE_HEADER_SIZE + len(body)) + body


def package_list(guid, packages):
    body = b"".join(packages) + package(END_PACKAGE, b"")
    head = guid_bytes(guid)
    return head + struct.pack("<I", len(head) + 4 + len(body)) + body


def string_package(language, texts):
    """One language's package of `texts`, a dictionary by string id."""
    blocks = bytearray()
    next_id = 1
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            blocks += struct.pack("<BH", _BLOCK_SKIP, string_id - next_id)
        blocks += bytes([_BLOCK_STRING]) + utf16z(text)
        next_id = string_id + 1
    blocks.append(_BLOCK_END)

    tail = bytes(_LANGUAGE_WINDOW_SIZE) + struct.pack("<H", LANGUAGE_NAME_ID) + language.encode() + b"\0"
    header_size = _PACKAGE_HEADER_SIZE + struct.calcsize("<II") + len(tail)
    return package(STRINGS_PACKAGE, struct.pack("<II", header_size, header_size) + tail + blocks)
