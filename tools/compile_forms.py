"""Compiles a form set. The output folder gets its HII package list (forms.hii), its bare forms package and the layout
file for make-setup-data (forms.ifr, layout.txt), and C++ for the board's drivers (names.h, stores.cpp)."""

import argparse
import sys
from pathlib import Path

import hii
from compile_strings import write_if_changed
from forms import cpp
from forms.form_set import FormSet
from forms.source import FormError
from translations import LANGUAGES, Fonts, TextError, Translator, check


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path,
                        help="the form set's file; its translations lie beside it in translations/")
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--fonts", type=Path, nargs="+", required=True,
                        help="that must hold a glyph for every character")
    arguments = parser.parse_args()

    forms = FormSet(arguments.source)
    translations = arguments.source.parent / "translations"
    translators = [Translator(translations, language) for language in LANGUAGES]
    strings = [forms.texts.package(translate) for translate in translators]
    check(translators, Fonts(arguments.fonts))
    write_if_changed(arguments.output / "names.h", cpp.header(forms))
    write_if_changed(arguments.output / "stores.cpp", cpp.definitions(forms))
    write_if_changed(arguments.output / "layout.txt", forms.layout())
    (arguments.output / "forms.ifr").write_bytes(forms.package)
    (arguments.output / "forms.hii").write_bytes(hii.package_list(forms.guid, [forms.package, *strings]))


if __name__ == "__main__":
    try:
        main()
    except (FormError, TextError, OSError) as error:
        sys.exit(f"error: {error}")
