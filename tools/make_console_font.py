"""Makes the text console's font package: Unifont's cells for the characters beyond ASCII that our strings use."""

import argparse
import struct
import sys
import uuid
from pathlib import Path

_PACKAGE_LIST = uuid.UUID("b3f0a8c6-1d74-4e29-85ab-6c02d9e4f713")
_SIMPLE_FONTS, _END = 0x07, 0xDF
_WIDE = 0x02
_UNIFONT_ROWS = 16
# Blank rows that put Unifont's baseline on that of the console's 19-row cell.
_ABOVE, _BELOW = bytes(1), bytes(2)


def used_characters(path):
    return sorted({code for code in map(ord, path.read_text(encoding="utf-8")) if code > 0x7F})


def read_unifont(path):
    return {int(code, 16): rows for code, rows in (line.split(":") for line in path.read_text().split())}


def font_package(characters, unifont):
    narrow, wide = [], []
    for code in characters:
        if code > 0xFFFF or code not in unifont:
            raise ValueError(f"there is no console glyph for U+{code:04X}")
        rows = bytes.fromhex(unifont[code])
        if len(rows) == _UNIFONT_ROWS:
            narrow.append(struct.pack("<HB19s", code, 0, _ABOVE + rows + _BELOW))
        else:
            left, right = (_ABOVE + rows[half::2] + _BELOW for half in (0, 1))
            wide.append(struct.pack("<HB19s19s3x", code, _WIDE, left, right))
    return package(_SIMPLE_FONTS, struct.pack("<HH", len(narrow), len(wide)) + b"".join(narrow + wide))


def package(package_type, body=b""):
    return struct.pack("<I", package_type << 24 | 4 + len(body)) + body


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--unifont", type=Path, required=True)
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--characters", type=Path, required=True, help="a UTF-8 file of the characters in use")
    arguments = parser.parse_args()
    try:
        packages = font_package(used_characters(arguments.characters), read_unifont(arguments.unifont)) + package(_END)
        arguments.output.write_bytes(struct.pack("<16sI", _PACKAGE_LIST.bytes_le, 20 + len(packages)) + packages)
    except (OSError, ValueError) as error:
        sys.exit(f"{arguments.output}: {error}")


if __name__ == "__main__":
    main()
