"""Lists the characters that the fonts must hold. The list is rewritten only when it changes."""

import argparse
import re
from pathlib import Path

CODE_POINTS = re.compile(r"U\+([0-9A-F]+)(?:-([0-9A-F]+))?")


def selected_characters(selection):
    characters = set()
    for line in selection.splitlines():
        for word in line.partition("#")[0].split():
            if match := CODE_POINTS.fullmatch(word):
                characters.update(map(chr, range(int(match[1], 16), int(match[2] or match[1], 16) + 1)))
            else:
                characters.update(word)
    return characters


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--selection", type=Path, required=True, help="characters to hold in any case")
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("texts", type=Path, nargs="*", help="UTF-8 files, all of whose characters are held")
    arguments = parser.parse_args()

    characters = selected_characters(arguments.selection.read_text(encoding="utf-8"))
    for text in arguments.texts:
        characters.update(text.read_text(encoding="utf-8"))
    listing = "".join(sorted(c for c in characters if c >= " ")).encode()
    if not arguments.output.exists() or arguments.output.read_bytes() != listing:
        arguments.output.parent.mkdir(parents=True, exist_ok=True)
        arguments.output.write_bytes(listing)


if __name__ == "__main__":
    main()
