"""Writes pictures with Pillow's encoders, each beside the pixels (NAME.bgra) that Pillow reads back from it, and
the picture pack's own files beside the pixels that they were made of."""

import io
import random
import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools/resources"))
from pack_pictures import stored_png, with_palette  # noqa: E402

SIZE = (37, 21)
# Alpha in steps, so that a translucent picture keeps few enough colours for a palette.
ALPHA_STEP = 85


def scene():
    """Soft colours, which chroma subsampling keeps, under sharp grey lines."""
    picture = Image.new("RGB", SIZE)
    picture.putdata([(40 + 5 * x, 200 - 3 * y - x, 60 + 4 * y) for y in range(SIZE[1]) for x in range(SIZE[0])])
    shade = Image.new("RGB", SIZE)
    ImageDraw.Draw(shade).ellipse((3, 2, 30, 17), outline="white", width=2)
    return Image.blend(picture, shade, 0.25)


def swatches():
    """Flat greys and saturated colours, where a transform that rounds badly or a wrong factor shows at once,
    beside a band of fine noise that fills every coefficient."""
    colours = [(255, 255, 255), (0, 0, 0), (128, 128, 128), (30, 60, 220), (255, 0, 0), (0, 255, 0), (0, 0, 255),
               (255, 255, 0), (0, 255, 255), (255, 0, 255), (220, 60, 30), (1, 254, 1)]
    picture = Image.new("RGB", (16 * len(colours) // 2, 45))
    draw = ImageDraw.Draw(picture)
    for index, colour in enumerate(colours):
        left, top = 16 * (index % (len(colours) // 2)), 16 * (index // (len(colours) // 2))
        draw.rectangle((left, top, left + 15, top + 15), fill=colour)
    noise = random.Random(19)
    for y in range(32, 45):
        for x in range(picture.width):
            picture.putpixel((x, y), tuple(noise.randrange(256) for _ in range(3)))
    return picture


def noise():
    """A picture that does not compress, whose pixel data are larger than all that libpng reads ahead."""
    picture = Image.new("RGBA", (150, 120))
    picture.putdata([tuple(random.Random(y).randrange(256) for _ in range(4)) for y in range(150 * 120)])
    return picture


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
        "swatches_444.jpg": (swatches(), {"subsampling": "4:4:4", "quality": 100}),
        "swatches_420.jpg": (swatches(), {"subsampling": "4:2:0", "quality": 80}),
        "exif.jpg": (picture, {"exif": b"Exif\0\0" + b"\xff\xc0\xff\xdd\xff\xd9" * 4}),
        "422.jpg": (picture, {"subsampling": "4:2:2"}),
        "grey.jpg": (picture.convert("L"), {}),
        "progressive.jpg": (picture, {"progressive": True}),
        "rgb.png": (picture, {}),
        "rgba.png": (translucent, {}),
        "grey_alpha.png": (translucent.convert("LA"), {}),
        "palette.png": (picture.quantize(16), {"transparency": 3, "bits": 4}),
        "1.png": (picture.convert("1"), {}),
        "noise.png": (noise(), {}),
    }
    for name, (image, options) in samples.items():
        image.save(folder / name, **options)
    (folder / "restarts.jpg").write_bytes(with_restarts(picture))
    references = {name: Image.open(folder / name) for name in [*samples, "restarts.jpg"]}
    # The picture pack's own files, whose rows are only stored, beside the pixels that they were made of.
    stepped = picture.quantize(16).convert("RGBA")
    stepped.putalpha(translucent.getchannel("A").point(lambda alpha: alpha // ALPHA_STEP * ALPHA_STEP))
    stored = {
        "stored_rgb.png": (picture, picture),
        "stored_rgba.png": (translucent, translucent),
        "stored_palette.png": (with_palette(stepped), stepped),
    }
    for name, (form, image) in stored.items():
        (folder / name).write_bytes(stored_png(form))
        references[name] = image
    for name, image in references.items():
        pixels = image.convert("RGBA").tobytes("raw", "BGRA")
        (folder / f"{name}.bgra").write_bytes(struct.pack("<II", *image.size) + pixels)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
