"""FreeType and libpng, on the firmware's own C runtime."""

import io
import struct

from fontTools.ttLib import TTFont
from PIL import Image

from harness import Drive, loader, variables
from harness.drives import REMOVABLE_MEDIA_LOADER
from harness.firmware import shipped_image
from harness.setup_text import TEXT_FONT
from image.firmware_file import SectionType

PICTURE_COLOR = 0xC83214


def picture():
    file = io.BytesIO()
    Image.new("RGB", (40, 20), f"#{PICTURE_COLOR:06x}").save(file, "PNG")
    return file.getvalue()


def with_damaged_character_maps(font):
    """Gives each map more segments than it has room for, which FreeType's validator answers with a longjmp."""
    damaged = bytearray(font)
    table = TTFont(io.BytesIO(font)).reader.tables["cmap"].offset
    for index in range(struct.unpack_from(">H", font, table + 2)[0]):
        (offset,) = struct.unpack_from(">I", font, table + 8 + 8 * index)
        struct.pack_into(">H", damaged, table + offset + 6, 0xFFFE)
    return bytes(damaged)


def test_a_font_and_a_picture_are_drawn_after_damaged_ones(boot):
    font, png = shipped_image().find(TEXT_FONT).section(SectionType.RAW), picture()
    files = {"1-cut.png": png[:-20], "2-noise.png": png[:45] + bytes(8) + png[53:], "3-cut.ttf": font[:300],
             "4-maps.ttf": with_damaged_character_maps(font), "5-sound.png": png, "6-sound.ttf": font}
    machine = boot(variables=[variables.timeout(0)],
                   drives=[Drive({REMOVABLE_MEDIA_LOADER: loader("library_probe"), **files})])
    machine.wait_for_log("Probe: done")
    for refused in "1-cut.png", "2-noise.png", "3-cut.ttf":
        assert f"Probe: {refused} refused" in machine.log

    line = machine.wait_for_text("Drawn with 6-sound.ttf")
    screen = machine.screen()
    assert screen.color(20, line.y - 25) == PICTURE_COLOR
    assert "Drawn with 8-sound.ttf" not in screen
    assert "4-maps.ttf" not in screen
