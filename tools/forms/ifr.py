"""IFR opcodes, as far as the compiler writes them."""

import struct
from enum import IntEnum


class Op(IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    EQ_ID_VAL = 0x12
    EQ_ID_VAL_LIST = 0x14
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    REFRESH = 0x1D
    ORDERED_LIST = 0x23
    VARSTORE = 0x24
    VARSTORE_EFI = 0x26
    END = 0x29
    EQUAL = 0x2F
    NOT_EQUAL = 0x30
    GREATER_THAN = 0x31
    GREATER_EQUAL = 0x32
    LESS_THAN = 0x33
    LESS_EQUAL = 0x34
    ADD = 0x3A
    SUBTRACT = 0x3B
    MULTIPLY = 0x3C
    QUESTION_REF1 = 0x40
    UINT64 = 0x45
    TRUE = 0x46
    THIS = 0x58
    VALUE = 0x5A
    DEFAULT = 0x5B
    DEFAULTSTORE = 0x5C
    GUID = 0x5F


PLATFORM_SETUP_CLASS = "93039971-8545-4B04-B45E-32EB8326040E"
EXTENSION_GUID = "0F0B1735-87A0-4193-B266-538C38AF48CE"
EXTEND_CLASS = 3
EXTEND_SUBCLASS = 4

QUESTION_FLAGS = {"read-only": 0x01, "callback": 0x04, "reset": 0x10}
DISPLAY_FLAGS = {"signed": 0x00, "decimal": 0x10, "hex": 0x20}
CHECKBOX_DEFAULT = 0x01
CHECKBOX_FACTORY_DEFAULT = 0x02
OPTION_DEFAULT = 0x10
OPTION_FACTORY_DEFAULT = 0x20
CLOCK_STORAGE = 0x10
NO_OFFSET = 0xFFFF

STANDARD_DEFAULTS = 0x00
FACTORY_DEFAULTS = 0x20

# The value type of a number by its width. A question's size flags are the same numbers.
NUMBER_TYPES = {1: 0, 2: 1, 4: 2, 8: 3}
TYPE_OTHER = 8

_HEADER_SIZE = 2
_SCOPE_BIT = 0x80


def op(code, data=b"", scope=None):
    """One opcode. With a `scope`, even an empty one, that follows and is closed."""
    length = _HEADER_SIZE + len(data)
    if length >= _SCOPE_BIT:
        raise OverflowError(f"the {code.name} opcode is too long")
    if scope is None:
        return bytes([code, length]) + data
    return bytes([code, length | _SCOPE_BIT]) + data + scope + op(Op.END)


def words(*values):
    return struct.pack(f"<{len(values)}H", *values)


def number(value, width):
    return value.to_bytes(width, "little", signed=value < 0)
