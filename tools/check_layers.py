"""Checks that each layer includes only from itself and the layers below it.

Usage: check_layers.py SOURCE_FOLDER LAYER... (the layers from the bottom up, as cmake/layers.cmake lists them)

The board meets Foyer only through protocols, variables and files, so it may include the lowest layer and itself
only. Generated headers (strings, pictures, build settings) belong to no layer and may be included anywhere.
Prints each include that breaks the order and exits with 1 if there is one.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".cpp", ".inc"}
# Folders of the tree that no layer may include from.
OUTSIDE = ("board", "tests", "tools")


def allowed_folders(layers):
    """Maps each folder to the folders that it may include from."""
    allowed = {layer: set(layers[:rank + 1]) for rank, layer in enumerate(layers)}
    allowed["board"] = {layers[0], "board"}
    return allowed


def violations(root, layers):
    known = set(layers) | set(OUTSIDE)
    for folder, may_include in allowed_folders(layers).items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1).split("/", 1)[0]
                if target in known and target not in may_include:
                    yield f"{path.relative_to(root)}:{number}: {folder} includes {match.group(1)}"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root = pathlib.Path(sys.argv[1])
    found = list(violations(root, sys.argv[2:]))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} includes from a higher layer; a lower layer calls up only through its upcalls.h")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
