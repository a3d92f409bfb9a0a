"""Writes pictures with Pillow's encoders, each beside the pixels (NAME.bgra) that Pillow reads back from it."""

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
        pixels = Image.open(folder / name).convert("RGBA").tobytes("raw", "BGRA")
        (folder / f"{name}.bgra").write_bytes(struct.pack("<II", *SIZE) + pixels)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
