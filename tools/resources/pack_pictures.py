"""Renders the SVG pictures to PNG, and packs those that have ids for the image provider.

platform/images/picture_pack.h describes the pack.
"""

import argparse
import io
import re
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

FILE_NAME = re.compile(r"(?:(?P<id>\d+)|(?P<guid>[0-9A-F]{8}(?:-[0-9A-F]{4}){3}-[0-9A-F]{12}))-(?P<name>\w+)")
HEADER = struct.Struct("<4sI")
ENTRY = struct.Struct("<III")
MAX_ID = 0xFFFF
PALETTE_SIZE = 256


def identify(sources):
    """Maps each picture's id (a number) or GUID (a text) to its file, and stops at a bad name or a clash."""
    pictures, names = {}, {}
    for source in sources:
        match = FILE_NAME.fullmatch(source.stem)
        if not match or (match["id"] and not 1 <= int(match["id"]) <= MAX_ID):
            sys.exit(f"{source}: expected <id from 1 to {MAX_ID}>-<name>.svg or <GUID>-<name>.svg")
        for table, key in (pictures, match["guid"] or int(match["id"])), (names, match["name"]):
            if table.setdefault(key, source) != source:
                sys.exit(f"{source}: {key} is taken by {table[key]}")
    return pictures


def with_palette(image):
    """The same RGBA picture with a palette, or None when it has too many colours for one."""
    counted = image.getcolors(PALETTE_SIZE)
    if not counted:
        return None
    index = {color: number for number, color in enumerate(sorted(color for _, color in counted))}
    result = Image.frombytes("P", image.size, bytes(map(index.get, image.getdata())))
    result.putpalette(b"".join(map(bytes, index)), "RGBA")
    return result


def smallest_png(image):
    opaque = image.getextrema()[3][0] == 0xFF
    encodings = []
    for form in filter(None, [image.convert("RGB") if opaque else image, with_palette(image)]):
        encoded = io.BytesIO()
        form.save(encoded, "PNG", optimize=True)
        encodings.append(encoded.getvalue())
    return min(encodings, key=len)


def render(source, folder):
    """The picture as a PNG file, which is kept in `folder` until its source or this program changes."""
    target = folder / f"{source.stem}.png"
    if not target.exists() or any(f.stat().st_mtime >= target.stat().st_mtime for f in (source, Path(__file__))):
        drawn = subprocess.run(["rsvg-convert", source], stdout=subprocess.PIPE, check=False)
        if drawn.returncode != 0:
            sys.exit(f"{source}: cannot be rendered")
        target.write_bytes(smallest_png(Image.open(io.BytesIO(drawn.stdout)).convert("RGBA")))
    return target.read_bytes()


def pack(files):
    table = HEADER.pack(b"FPIC", len(files))
    offset = HEADER.size + ENTRY.size * len(files)
    for picture_id, file in files:
        table += ENTRY.pack(picture_id, offset, len(file))
        offset += len(file)
    return table + b"".join(file for _, file in files)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--rendered", type=Path, required=True, help="folder for the PNG files")
    parser.add_argument("--pack", type=Path, required=True)
    parser.add_argument("sources", type=Path, nargs="*")
    arguments = parser.parse_args()

    pictures = identify(arguments.sources)
    arguments.rendered.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor() as pool:
        files = dict(zip(pictures, pool.map(lambda source: render(source, arguments.rendered), pictures.values())))
    arguments.pack.write_bytes(pack(sorted(item for item in files.items() if isinstance(item[0], int))))


if __name__ == "__main__":
    main()
