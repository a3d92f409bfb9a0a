"""Renders text as the graphics kit does, with the host's FreeType."""

import ctypes
import functools
import io
from ctypes import POINTER, byref, c_int, c_long, c_uint, c_void_p

import numpy as np
from fontTools.ttLib import TTFont

PHASES = 4  # The positions within a pixel at which a glyph can begin.
_SUBPIXELS = 64
_RENDER_UNHINTED = 0x2 | 0x4 | 0x8
_LOAD_UNSCALED, _KERNING_UNSCALED = 1, 2


class _GlyphSlot(ctypes.Structure):
    _fields_ = [("head", ctypes.c_byte * 152), ("rows", c_uint), ("width", c_uint), ("pitch", c_int),
                ("buffer", c_void_p), ("format", ctypes.c_byte * 16), ("left", c_int), ("top", c_int)]


class _Face(ctypes.Structure):
    _fields_ = [("head", ctypes.c_byte * 152), ("glyph", POINTER(_GlyphSlot))]


_freetype = ctypes.CDLL("libfreetype.so.6")
_library = c_void_p()
_freetype.FT_Init_FreeType(byref(_library))


class Typeface:
    def __init__(self, data):
        self._data = data
        self._face = POINTER(_Face)()
        if _freetype.FT_New_Memory_Face(_library, data, c_long(len(data)), c_long(0), byref(self._face)):
            raise ValueError("FreeType does not accept the font")
        tables = TTFont(io.BytesIO(data), lazy=True)
        self._em = tables["head"].unitsPerEm
        self._x_height = getattr(tables["OS/2"], "sxHeight", 0) / self._em

    @functools.cache
    def index(self, character):
        """The character's glyph; 0 when there is none."""
        return _freetype.FT_Get_Char_Index(self._face, c_long(ord(character)))

    @functools.cache
    def advance(self, character):
        """In ems, as is the kerning."""
        units = c_long()
        _freetype.FT_Get_Advance(self._face, self.index(character), _LOAD_UNSCALED, byref(units))
        return units.value / self._em

    @functools.cache
    def kerning(self, left, right):
        vector = (c_long * 2)()
        _freetype.FT_Get_Kerning(self._face, self.index(left), self.index(right), _KERNING_UNSCALED, vector)
        return vector[0] / self._em

    @functools.cache
    def glyph(self, character, size, phase):
        """The (x, y) of the glyph's top left corner from its origin, and its coverage from 0 to 1."""
        _freetype.FT_Set_Char_Size(self._face, c_long(size * _SUBPIXELS),
                                   c_long(round(self._fitted_height(size) * _SUBPIXELS)), 72, 72)
        _freetype.FT_Set_Transform(self._face, None, (c_long * 2)(phase * _SUBPIXELS // PHASES, 0))
        _freetype.FT_Load_Glyph(self._face, self.index(character), _RENDER_UNHINTED)
        slot = self._face.contents.glyph.contents
        pixels = np.frombuffer(ctypes.string_at(slot.buffer, slot.rows * slot.pitch), np.uint8)
        coverage = pixels.reshape(slot.rows, slot.pitch)[:, : slot.width] / np.float32(255)
        return slot.left, -slot.top, coverage + coverage * (1 - coverage) / 2  # The kit strengthens thin strokes.

    def _fitted_height(self, size):
        """The kit stretches glyphs so that small letters are a whole number of pixels high."""
        x_height = self._x_height * size
        return size * int(x_height + 5 / 8) / x_height if x_height >= 5 else size
