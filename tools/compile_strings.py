"""Compiles a folder of .pot and .po files to an HII package list and a header of ids for each topic."""

import argparse
import re
import sys
from dataclasses import dataclass
from pathlib import Path

import polib

import hii
from translations import LANGUAGES, Fonts, TextError, Translator, check, decode

PACKAGE_LIST_GUID = "5F0C1E52-7A3B-4D86-9C41-0B6E2F8D73A9"
LAST_STRING_ID = 0xFFFE


@dataclass
class String:
    topic: str
    id: int
    name: str
    english: str
    translated: bool


def read_strings(folder):
    strings, owners = [], {}
    for path in sorted(folder.glob("*.pot")):
        for entry in polib.pofile(str(path)):
            where = f"{path}:{entry.linenum}"
            match = re.search(r"^id (\d+)$", entry.comment, re.MULTILINE)
            if not match or not 0 < int(match[1]) <= LAST_STRING_ID:
                raise TextError(f"{where}: the entry needs a line '#. id <number>'")
            if not re.fullmatch(r"[A-Z]\w*", entry.msgctxt or ""):
                raise TextError(f"{where}: msgctxt must be a name such as SaveChanges")
            string = String(path.stem, int(match[1]), entry.msgctxt, decode(entry.msgid),
                            "no-translate" not in entry.flags)
            for key in string.id, string.name:
                if key in owners:
                    raise TextError(f"{where}: {key} is taken by {owners[key]}")
                owners[key] = where
            strings.append(string)
    return strings


def language_package(strings, translate):
    texts = {
        string.id: translate(string.english, string.name) if string.translated else string.english
        for string in strings
        if string.id != hii.LANGUAGE_NAME_ID
    }
    texts[hii.LANGUAGE_NAME_ID] = LANGUAGES[translate.language]
    return translate.package(texts)


def header(topic, strings):
    ids = "".join(f"inline constexpr uint16_t k{s.name} = {s.id};\n" for s in strings if s.topic == topic)
    return (
        f"// Generated from resources/strings/{topic}.pot.\n#pragma once\n\n#include <cstdint>\n\n"
        f"namespace foyer::str {{\n\n{ids}\n}}  // namespace foyer::str\n"
    )


def write_if_changed(path, text):
    """Leaves an unchanged header alone, so that nothing is compiled again."""
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("--packages", type=Path, required=True)
    parser.add_argument("--headers", type=Path, required=True)
    parser.add_argument("--fonts", type=Path, nargs="+", required=True,
                        help="that must hold a glyph for every character")
    arguments = parser.parse_args()

    strings = read_strings(arguments.folder)
    translators = [Translator(arguments.folder, language) for language in LANGUAGES]
    packages = [language_package(strings, translate) for translate in translators]
    check(translators, Fonts(arguments.fonts))
    for path in arguments.folder.glob("*.pot"):
        write_if_changed(arguments.headers / f"{path.stem}.h", header(path.stem, strings))
    arguments.packages.write_bytes(hii.package_list(PACKAGE_LIST_GUID, packages))


if __name__ == "__main__":
    try:
        main()
    except (TextError, OSError) as error:
        sys.exit(f"error: {error}")
