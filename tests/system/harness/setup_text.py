"""Finds text drawn by the graphical setup, in any of its fonts, sizes and colours.

The text is rendered here with the fonts of the firmware image, once for each font and size. A few pixels of each
rendering thin out the places where it could stand; the places that remain are compared pixel by pixel.
"""

import functools
import math
import uuid

import numpy as np

from image.firmware_file import SectionType

from .firmware import shipped_image
from .typeface import PHASES, Typeface

TEXT_FONT = uuid.UUID("10131007-9edd-469f-a07a-6d875c1ff85f")
_FALLBACK_FONT = uuid.UUID("5c617e2e-b148-41c2-a6ba-886bc6a09420")
_HEADING_FONT = uuid.UUID("f1d5b606-abf8-4dd1-93f3-165efb07c8a1")
_SIZES = range(9, 57)
_LEAST_CONTRAST = 24  # In steps of brightness, of 255.
_TOLERANCE = 0.25  # As a share of the contrast.
_PROBES = 24
_EDGE_HEIGHT = 2  # Ink fades to the ground within this many rows.

# The fonts and sizes to try; one that has shown a text moves to the front.
_styles = [(font, size) for size in sorted(_SIZES, key=lambda size: abs(size - 16))
           for font in (TEXT_FONT, _HEADING_FONT)]


@functools.cache
def _typefaces():
    files = {file.guid: file for file in shipped_image().files}
    return {guid: Typeface(files[guid].section(SectionType.RAW))
            for guid in (TEXT_FONT, _FALLBACK_FONT, _HEADING_FONT) if guid in files}


def _lay_out(text, font):
    """Yields each character's typeface, the character, and its distance from the start in ems."""
    candidates = [_typefaces()[font], *_typefaces().values()]
    pen, previous = 0, None
    for character in text:
        typeface = next((face for face in candidates if face.index(character)), candidates[0])
        if previous and previous[0] is typeface:
            pen += typeface.kerning(previous[1], character)
        yield typeface, character, pen
        pen += typeface.advance(character)
        previous = typeface, character


class _Pattern:
    """One text in one font and size."""

    def __init__(self, text, font, size):
        # A text may start anywhere within a pixel, and each glyph's position is rounded to a phase on its own.
        starts = range(-1, PHASES + 1)
        glyphs = []
        for typeface, character, pen in _lay_out(text, font):
            for layer, start in enumerate(starts):
                column, phase = divmod(math.floor(pen * size * PHASES + 0.5) + start, PHASES)
                x, y, coverage = typeface.glyph(character, size, phase)
                glyphs += [(layer, column + x, y, coverage)] if coverage.size else []
        left, top = min(g[1] for g in glyphs), min(g[2] for g in glyphs)
        self.width = max(x + coverage.shape[1] for _, x, _, coverage in glyphs) - left
        self.height = max(y + coverage.shape[0] for _, _, y, coverage in glyphs) - top
        self._layers = np.zeros((len(starts), self.height, self.width), np.float16)
        for layer, x, y, coverage in glyphs:
            area = self._layers[layer, y - top :, x - left :][: coverage.shape[0], : coverage.shape[1]]
            area[:] = area + coverage - area * coverage
        self._choose_probes()

    def _choose_probes(self):
        """Picks pixels that are ink however the text starts, and pixels that never are."""
        layers = self._layers.astype(np.float32)
        always, ever = layers.min(axis=0), layers.max(axis=0)
        ink = always >= min(0.6, always.max() * 0.8)
        ground = np.vstack([np.ones((_EDGE_HEIGHT, self.width), bool), ever == 0])
        ground[:, [0, -1]] = False  # A neighbouring letter may reach in there.
        random = np.random.default_rng(0)
        edges = np.argwhere(ink & ground[:-_EDGE_HEIGHT])
        self._anchor = edges[always[tuple(edges.T)].argmax()] if len(edges) else None
        self._ink = random.choice(np.argwhere(ink), _PROBES)
        self._ground = random.choice(np.argwhere(ground[1:]) - (_EDGE_HEIGHT - 1, 0), _PROBES)

    def find(self, brightness, edges, contrasts):
        """`edges` are the flat indexes of the pixels that differ from the one above, by `contrasts`."""
        height, width = brightness.shape
        if self._anchor is None or self.width > width:
            return []
        flat = brightness.ravel()
        places = edges - self._anchor @ (width, 1)
        for ink, ground in zip(self._ink @ (width, 1), self._ground @ (width, 1)):
            difference = flat.take(places + ink, mode="clip") - flat.take(places + ground, mode="clip")
            keep = difference / contrasts > 0.4
            places, contrasts = places[keep], contrasts[keep]
            if not len(places):
                return []
        found = []
        for y, x in zip(*np.divmod(places, width)):
            area = brightness[max(y, 0) : y + self.height, x : x + self.width]
            repeats = found and found[-1][1] == y and x - found[-1][0] <= 1
            if area.shape == (self.height, self.width) and not repeats and self._is_shown(area):
                found.append((int(x), int(y), self.width, self.height))
        return found

    def _is_shown(self, area):
        area = area[:, 1:-1].astype(np.float32)
        layers = self._layers[:, :, 1:-1].astype(np.float32)
        for phase in range(PHASES):
            near = layers[phase : phase + 3]
            ink = near[1] - near[1].mean()
            contrast = (ink * area).sum() / max((ink * ink).sum(), 1e-6)
            if abs(contrast) < _LEAST_CONTRAST:
                continue
            coverage = (area - area.mean()) / contrast + near[1].mean()
            if np.all((coverage > near.min(axis=0) - _TOLERANCE) & (coverage < near.max(axis=0) + _TOLERANCE)):
                return True
        return False


_pattern = functools.lru_cache(maxsize=4 * len(_styles))(_Pattern)


def find(brightness, text, one_size):
    """The (x, y, width, height) of each place where the text stands."""
    text = text.strip()
    # A missing-glyph box must not pass for the character.
    if not text or not all(any(face.index(character) for face in _typefaces().values()) for character in text):
        return []
    steps = (brightness[_EDGE_HEIGHT:] - brightness[:-_EDGE_HEIGHT]).ravel()
    edges = np.flatnonzero(np.abs(steps) >= _LEAST_CONTRAST // 2)
    contrasts = steps[edges].astype(np.float32)
    edges += _EDGE_HEIGHT * brightness.shape[1]
    found = []
    for style in [style for style in _styles if len(edges) and style[0] in _typefaces()]:
        if places := _pattern(text, *style).find(brightness, edges, contrasts):
            _styles.insert(0, _styles.pop(_styles.index(style)))
            found += [place for place in places if not any(_overlap(place, other) for other in found)]
            if one_size:
                break
    return found


def _overlap(a, b):
    return all(a[axis] < b[axis] + b[axis + 2] and b[axis] < a[axis] + a[axis + 2] for axis in (0, 1))
