"""The nine languages, texts looked up in a folder of .po files, and the checks that the texts can be shown."""

import re

import polib
from fontTools.ttLib import TTFont

import hii

ENGLISH = "en-US"
LANGUAGES = {
    ENGLISH: "English",
    "fr-FR": "Français",
    "zh-cht": "繁體中文",
    "chs": "简体中文",
    "ja-JP": "日本語",
    "de-DE": "Deutsch",
    "es-ES": "Español",
    "ru-RU": "Русский",
    "ko-KR": "한국어",
}

# As the formatter reads a text: a percent sign, flags, width, precision, size and a conversion; a percent sign
# before another or at the end stands for itself. Colour sequences and line breaks shape the text as much.
_FIELD = re.compile(r"%-?0?\d*(?:\.\d*)?[lL]*(?P<conversion>.?)|\x1b\[[0-9;]*m|[\r\n\t]", re.DOTALL)


class TextError(Exception):
    """A fault in the texts, worded for whoever wrote them."""


def decode(text):
    """A .po text with its escape characters in place."""
    return text.replace("\\e", "\x1b")


def placeholders(text):
    """What a translation must keep, in its order: the formatter's fields, colour sequences and line breaks."""
    return [match[0] for match in _FIELD.finditer(text) if match["conversion"] not in ("%", "")]


def _shown(text):
    """The text without its fields and sequences: what is drawn with glyphs."""
    return _FIELD.sub(lambda match: match[0] if match["conversion"] in ("%", "") else "", text)


class Translator:
    """Translates English texts into one language, remembering those it could not, and makes its package."""

    def __init__(self, folder, language):
        self.language = language
        self.path = folder / f"{language}.po"
        entries = polib.pofile(str(self.path)) if self.path.exists() else []
        self._texts = {(entry.msgctxt, decode(entry.msgid)): decode(entry.msgstr) for entry in entries}
        self.missing = {}
        self.faults = []
        self.shown = {}

    def package(self, texts):
        """The package of this language's texts, a dictionary by string id."""
        self.shown.update(dict.fromkeys(texts.values()))
        return hii.string_package(self.language, texts)

    def __call__(self, english, context=None):
        if self.language == ENGLISH or not re.search("[A-Za-z]", _shown(english)):
            return english
        text = self._texts.get((context, english)) or self._texts.get((None, english))
        if not text:
            self.missing[english] = None
            return english
        if placeholders(text) != placeholders(english):
            self.faults.append(
                f"{self.path}: the translation of {english!r} has {placeholders(text)} where the English has "
                f"{placeholders(english)}"
            )
        return text


class Fonts:
    """The characters that some fonts hold a glyph for."""

    def __init__(self, paths):
        self._codes = set()
        for path in paths:
            self._codes.update(TTFont(str(path), fontNumber=0, lazy=True).getBestCmap())

    def lacking(self, text):
        return sorted({c for c in _shown(text) if c >= " " and ord(c) not in self._codes})


def check(translators, fonts):
    """Fails on the translators' faults, on texts that hold a character without a glyph, and on texts that have no
    translation, listed per language; a text that stays English everywhere is flagged no-translate instead."""
    faults = []
    for translator in translators:
        faults += translator.faults
        for text in translator.shown:
            if lacking := fonts.lacking(text):
                faults.append(f"{translator.language}: no font has {''.join(lacking)!r}, of {text!r}")
        if translator.missing:
            listing = "".join(f"\n    {english!r}" for english in translator.missing)
            faults.append(f"{translator.path}: {len(translator.missing)} untranslated:{listing}")
    if faults:
        raise TextError("\n".join(faults))
