"""The nine languages, and texts looked up in a folder of .po files."""

import re

import polib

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

_PLACEHOLDER = re.compile(r"%[-0-9.l]*[acdgrsuxX]|\x1b\[[0-9;]*m")


class TextError(Exception):
    """A fault in the texts, worded for whoever wrote them."""


def decode(text):
    """A .po text with its escape characters in place."""
    return text.replace("\\e", "\x1b")


def placeholders(text):
    return _PLACEHOLDER.findall(text.replace("%%", ""))


class Translator:
    """Translates English texts into one language, and remembers those it could not."""

    def __init__(self, folder, language):
        self.language = language
        self.path = folder / f"{language}.po"
        entries = polib.pofile(str(self.path)) if self.path.exists() else []
        self._texts = {(entry.msgctxt, decode(entry.msgid)): decode(entry.msgstr) for entry in entries}
        self.missing = []

    def __call__(self, english, context=None):
        if self.language == ENGLISH or not re.search("[A-Za-z]", _PLACEHOLDER.sub("", english)):
            return english
        text = self._texts.get((context, english)) or self._texts.get((None, english))
        if not text:
            self.missing.append(english)
            return english
        if placeholders(text) != placeholders(english):
            raise TextError(f"{self.path}: the translation of {english!r} changes its placeholders")
        return text
