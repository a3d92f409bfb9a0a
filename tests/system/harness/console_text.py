"""Finds and reads text drawn in the console's 8 x 19 cells, in any two colours."""

import functools
import struct

import numpy as np

from .firmware import shipped_image

CELL_WIDTH, CELL_HEIGHT = 8, 19
_TEXT_MODES = ((100, 31), (80, 25))
_GLYPH = struct.Struct(f"<Hx{CELL_HEIGHT}s")
_CURSOR_TOP = 16
_FEW_CANDIDATES = 16


@functools.cache
def _glyphs():
    """The printable ASCII glyphs as arrays of booleans, from the font table in the platform's console driver."""
    driver = shipped_image().find("GraphicsConsoleDxe").body
    start = driver.index(_GLYPH.pack(ord(" "), bytes(CELL_HEIGHT)) + b"!\0")
    table = _GLYPH.iter_unpack(driver[start : start + _GLYPH.size * (0x7F - 0x20)])
    return {chr(code): np.unpackbits(np.frombuffer(rows, np.uint8)).reshape(CELL_HEIGHT, CELL_WIDTH).astype(bool)
            for code, rows in table}


def _edges(picture):
    """Where a pixel differs from its right neighbour, which does not depend on the colours."""
    return picture[:, :-1] != picture[:, 1:]


def find(brightness, text):
    """The (x, y, width, height) of each place where the text stands, on the console's grid or off it."""
    if not text.strip() or any(character not in _glyphs() for character in text):
        return []
    ink = np.hstack([_glyphs()[character] for character in text])
    height, width = ink.shape
    if height > brightness.shape[0] or width > brightness.shape[1]:
        return []
    edges = _edges(brightness)
    probes = np.random.default_rng(0).permutation(np.argwhere(_edges(ink)))
    places = np.ones((brightness.shape[0] - height + 1, brightness.shape[1] - width + 1), bool)
    for y, x in probes[:4]:
        places &= edges[y : y + places.shape[0], x : x + places.shape[1]]
    ys, xs = np.nonzero(places)
    # Pixels that must equal their neighbour rule out photographs and gradients, where every pixel is an edge.
    flats = np.random.default_rng(0).permutation(np.argwhere(~_edges(ink)))
    for (edge_y, edge_x), (flat_y, flat_x) in zip(probes, flats):
        if len(ys) <= _FEW_CANDIDATES:
            break
        keep = edges[ys + edge_y, xs + edge_x] & ~edges[ys + flat_y, xs + flat_x]
        ys, xs = ys[keep], xs[keep]
    return [(int(x), int(y), width, height) for y, x in zip(ys, xs)
            if _shows(brightness[y : y + height, x : x + width], ink)]


def _shows(area, ink):
    """Whether each cell of the area is the ink in some two colours, cursor or not."""
    area, ink = (array[:_CURSOR_TOP].reshape(_CURSOR_TOP, -1, CELL_WIDTH) for array in (area, ink))
    return np.array_equal(area != area[:1, :, -1:], ink)


def read_lines(brightness):
    """The rows of the text mode in which the most characters can be read."""
    whole_screen = brightness.shape[1] // CELL_WIDTH, brightness.shape[0] // CELL_HEIGHT
    readings = [_read_grid(brightness, *mode) for mode in (*_TEXT_MODES, whole_screen)]
    return max(readings, key=lambda lines: sum(character not in " ?" for line in lines for character in line))


def _read_grid(brightness, columns, rows):
    top, left = (brightness.shape[0] - rows * CELL_HEIGHT) // 2, (brightness.shape[1] - columns * CELL_WIDTH) // 2
    if top < 0 or left < 0:
        return []
    characters = {glyph.tobytes(): character for character, glyph in _glyphs().items()}
    grid = brightness[top : top + rows * CELL_HEIGHT, left : left + columns * CELL_WIDTH]
    cells = grid.reshape(rows, CELL_HEIGHT, columns, CELL_WIDTH).swapaxes(1, 2)
    ink = cells != cells[:, :, :1, -1:]  # No glyph touches the top right pixel of its cell.
    return ["".join(characters.get(cell.tobytes(), "?") for cell in row).rstrip() for row in ink]
