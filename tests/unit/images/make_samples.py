"""Writes pictures with Pillow's encoders, each beside the pixels (NAME.bgra) that Pillow reads back from it."""

import io
import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw

SIZE = (37, 21)


def scene():
    """Soft colours, which chroma subsampling keeps, under sharp grey lines."""
    picture = Image.new("RGB", SIZE)
    picture.putdata([(40 + 5 * x, 200 - 3 * y - x, 60 + 4 * y) for y in range(SIZE[1]) for x in range(SIZE[0])])
    shade = Image.new("RGB", SIZE)
    ImageDraw.Draw(shade).ellipse((3, 2, 30, 17), outline="white", width=2)
    return Image.blend(picture, shade, 0.25)


def with_restarts(picture):
    """A JPEG that restarts at every row of blocks: the rows are encoded apart, and then joined."""
    files = []
    for top in range(0, picture.height, 8):
        row = io.BytesIO()
        picture.crop((0, top, picture.width, top + 8)).save(row, "JPEG", subsampling="4:4:4")
        files.append(row.getvalue())
    height, scan = files[0].index(b"\xff\xc0") + 5, files[0].index(b"\xff\xda")
    data = scan + 14
    joined = files[0][:height] + struct.pack(">H", picture.height) + files[0][height + 2 : scan]
    joined += b"\xff\xdd" + struct.pack(">HH", 4, (picture.width + 7) // 8) + files[0][scan:-2]
    for number, file in enumerate(files[1:]):
        joined += bytes([0xFF, 0xD0 + number]) + file[data:-2]
    return joined + b"\xff\xd9"


def main(folder):
    folder.mkdir(parents=True, exist_ok=True)
    picture = scene()
    translucent = picture.copy()
    translucent.putalpha(Image.linear_gradient("L").resize(SIZE))
    samples = {
        "1.bmp": (picture.convert("1"), {}),
        "8.bmp": (picture.quantize(200), {}),
        "24.bmp": (picture, {}),
        "32.bmp": (picture.convert("RGBA"), {}),
        "444.jpg": (picture, {"subsampling": "4:4:4", "quality": 95}),
        "420.jpg": (picture, {"subsampling": "4:2:0", "optimize": True}),
        "exif.jpg": (picture, {"exif": b"Exif\0\0" + b"\xff\xc0\xff\xdd\xff\xd9" * 4}),
        "422.jpg": (picture, {"subsampling": "4:2:2"}),
        "grey.jpg": (picture.convert("L"), {}),
        "progressive.jpg": (picture, {"progressive": True}),
        "rgb.png": (picture, {}),
        "rgba.png": (translucent, {}),
        "grey_alpha.png": (translucent.convert("LA"), {}),
        "palette.png": (picture.quantize(16), {"transparency": 3, "bits": 4}),
        "1.png": (picture.convert("1"), {}),
    }
    for name, (image, options) in samples.items():
        image.save(folder / name, **options)
    (folder / "restarts.jpg").write_bytes(with_restarts(picture))
    for name in [*samples, "restarts.jpg"]:
        pixels = Image.open(folder / name).convert("RGBA").tobytes("raw", "BGRA")
        (folder / f"{name}.bgra").write_bytes(struct.pack("<II", *SIZE) + pixels)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
