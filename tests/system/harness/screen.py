"""One picture of the display, and the search for texts in it."""

import functools
from dataclasses import dataclass

import numpy as np
from PIL import Image

from . import console_text, setup_text


@dataclass(frozen=True)
class Box:
    x: int
    y: int
    width: int
    height: int

    @property
    def center(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def __iter__(self):
        """As a region (x, y, width, height)."""
        return iter((self.x, self.y, self.width, self.height))


class Screen:
    def __init__(self, pixels):
        self.pixels = pixels  # Indexed [y, x, channel], red first.

    @classmethod
    def load(cls, path):
        with Image.open(path) as image:
            return cls(np.asarray(image.convert("RGB")))

    @property
    def size(self):
        return self.pixels.shape[1], self.pixels.shape[0]

    def save(self, path):
        Image.fromarray(self.pixels).save(path, compress_level=1)

    def color(self, x, y):
        """The pixel as 0xRRGGBB."""
        return int.from_bytes(self.pixels[y, x].tobytes(), "big")

    def crop(self, region):
        """The part (x, y, width, height) of the screen."""
        x, y, width, height = region
        return Screen(self.pixels[y : y + height, x : x + width])

    def changed_pixels(self, other):
        if self.size != other.size:
            return self.size[0] * self.size[1]
        different = self.pixels != other.pixels
        return int(np.count_nonzero(different[..., 0] | different[..., 1] | different[..., 2]))

    def find(self, text, region=None):
        """The Box of the topmost place where the text stands on one line, or None."""
        return next(iter(self.find_all(text, region, one_size=True)), None)

    def find_all(self, text, region=None, one_size=False):
        """Every place where the text stands, in the console's font or the setup's, from top to bottom.

        With `one_size`, the search ends with the first font size that shows the text.
        """
        brightness = (self.crop(region) if region else self)._brightness
        left, top = tuple(region)[:2] if region else (0, 0)
        found = console_text.find(brightness, text) or setup_text.find(brightness, text, one_size)
        return sorted((Box(left + x, top + y, width, height) for x, y, width, height in found),
                      key=lambda box: (box.y, box.x))

    def __contains__(self, text):
        return self.find(text) is not None

    def console_lines(self):
        """What the text console shows, one string a row. Characters outside ASCII read as "?"."""
        return console_text.read_lines(self._brightness)

    @functools.cached_property
    def _brightness(self):
        return np.asarray(Image.fromarray(self.pixels).convert("L")).astype(np.int16)
