"""Writes what the flash driver must know as C++: the size of the code chip, and the key that updates are signed
with."""

import argparse
import sys
from pathlib import Path

from image import ImageError, capsule


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--chip", type=Path, required=True, help="any image of the code chip")
    parser.add_argument("--key", type=Path, required=True, help="the public or the private key, as PEM")
    parser.add_argument("--development", action="store_true", help="make the key if it does not exist")
    parser.add_argument("--output", type=Path, required=True)
    arguments = parser.parse_args()
    try:
        if arguments.development:
            if not arguments.key.exists():
                capsule.save_key(capsule.new_key(), arguments.key)
            print(f"FOYER_UPDATE_KEY is not set: this firmware trusts the development key {arguments.key}")
        kind, key = capsule.public_key(capsule.load_key(arguments.key))
        arguments.output.write_text(
            '#include "board/flash/flash_chip.h"\n#include "board/flash/signed_capsule.h"\n\n'
            f"static constexpr uint8_t kPublicKey[] = {{{','.join(map(str, key))}}};\n"
            f"constinit const board::UpdateKey board::kUpdateKey = {{board::KeyKind::{kind}, kPublicKey}};\n"
            f"const size_t board::kFlashChipSize = {arguments.chip.stat().st_size};\n")
    except (ImageError, OSError) as error:
        sys.exit(f"cannot use the update key: {error}")


if __name__ == "__main__":
    main()
