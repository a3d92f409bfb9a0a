"""Renders the SVG pictures to PNG, and packs those that have ids for the image provider.

platform/images/picture_pack.h describes the pack.
"""

import argparse
import io
import lzma
import re
import struct
import subprocess
import sys
import zlib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

FILE_NAME = re.compile(r"(?:(?P<id>\d+)|(?P<guid>[0-9A-F]{8}(?:-[0-9A-F]{4}){3}-[0-9A-F]{12}))-(?P<name>\w+)")
HEADER = struct.Struct("<4sI")
ENTRY = struct.Struct("<III")
MAX_ID = 0xFFFF
PALETTE_SIZE = 256
# A colour's bytes in Pillow's RGBA, and the value of its alpha where it is opaque.
RGBA_SIZE = 4
ALPHA = 3
OPAQUE = 0xFF
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
BIT_DEPTH = 8
COLOR_TYPES = {"P": 3, "RGB": 2, "RGBA": 6}
NO_FILTER = b"\x00"
STORE_ONLY = 0  # zlib's level
# A picture is stored rather than deflated where a byte less of flash costs at most this many bytes more.
MEMORY_BYTES_PER_FLASH_BYTE = 128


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


def forms(image):
    """The picture as true colour and, where its colours fit a palette, as one."""
    opaque = image.getextrema()[ALPHA][0] == OPAQUE
    return list(filter(None, [image.convert("RGB") if opaque else image, with_palette(image)]))


def deflated_png(form):
    encoded = io.BytesIO()
    form.save(encoded, "PNG", optimize=True)
    return encoded.getvalue()


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def stored_png(form):
    """A PNG file of unfiltered rows in a deflate stream that only stores them, which the firmware volume's
    LZMA compresses much better than it does a deflate stream, or the differences that the filters leave."""
    width, height = form.size
    pixels = form.tobytes()
    stride = len(pixels) // height
    rows = b"".join(NO_FILTER + pixels[start : start + stride] for start in range(0, len(pixels), stride))
    header = struct.pack(">IIBBBBB", width, height, BIT_DEPTH, COLOR_TYPES[form.mode], 0, 0, 0)
    chunks = [chunk(b"IHDR", header)]
    if form.mode == "P":
        palette = form.getpalette("RGBA")
        chunks.append(chunk(b"PLTE", bytes(value for i, value in enumerate(palette) if i % RGBA_SIZE != ALPHA)))
        if alpha := bytes(palette[ALPHA::RGBA_SIZE]).rstrip(bytes([OPAQUE])):
            chunks.append(chunk(b"tRNS", alpha))
    chunks += [chunk(b"IDAT", zlib.compress(rows, STORE_ONLY)), chunk(b"IEND", b"")]
    return PNG_SIGNATURE + b"".join(chunks)


def flash_size(file):
    return len(lzma.compress(file, lzma.FORMAT_ALONE))


def smallest_png(image):
    """The file that costs least, counting flash and what a larger file costs setup, which reads the whole
    pack when it starts and keeps it until it ends."""
    deflated = min(map(deflated_png, forms(image)), key=len)
    stored = min(map(stored_png, forms(image)), key=len)
    cost = flash_size(stored) + (len(stored) - len(deflated)) / MEMORY_BYTES_PER_FLASH_BYTE
    return stored if cost < flash_size(deflated) else deflated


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
