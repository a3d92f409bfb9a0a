"""Cuts a TrueType font down to some characters, and to the tables that the graphics kit reads."""

import argparse
import io
import itertools
import string
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._k_e_r_n import KernTable_format_0

KEPT_TABLES = {"GlyphOrder", "OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"}
# Copyright, family, style and licence.
KEPT_NAMES = [0, 1, 2, 13, 14]
KERNED_CHARACTERS = string.ascii_letters + ".,-/'\"ÄÖÜäöüéèàáó" + "".join(map(chr, range(ord("А"), ord("я") + 1)))
# A smaller adjustment than this part of the em cannot be seen at the sizes of a screen.
SMALLEST_KERNING = 1 / 64
EXTENSION_LOOKUP = 9


def kerning_subtables(font):
    positioning = font["GPOS"].table
    features = [record.Feature for record in positioning.FeatureList.FeatureRecord if record.FeatureTag == "kern"]
    for index in sorted({index for feature in features for index in feature.LookupListIndex}):
        lookup = positioning.LookupList.Lookup[index]
        for table in lookup.SubTable:
            yield table.ExtSubTable if lookup.LookupType == EXTENSION_LOOKUP else table


def adjustments(table, glyphs):
    """Yields each pair of the glyphs that a pair-positioning subtable covers, with its value record."""
    covered = [(index, left) for index, left in enumerate(table.Coverage.glyphs) if left in glyphs]
    if table.Format == 1:
        for index, left in covered:
            for pair in table.PairSet[index].PairValueRecord:
                if pair.SecondGlyph in glyphs:
                    yield (left, pair.SecondGlyph), pair.Value1
    else:
        for (_, left), right in itertools.product(covered, glyphs):
            row = table.Class1Record[table.ClassDef1.classDefs.get(left, 0)]
            yield (left, right), row.Class2Record[table.ClassDef2.classDefs.get(right, 0)].Value1


def kern_table(font, characters):
    """The font's OpenType kerning as a plain table of pairs, which is all that FreeType reads."""
    names = font.getBestCmap()
    glyphs = {names[ord(c)] for c in KERNED_CHARACTERS if c in characters and ord(c) in names}
    pairs = {}
    for table in kerning_subtables(font):
        for pair, value in adjustments(table, glyphs):
            pairs.setdefault(pair, getattr(value, "XAdvance", 0))

    subtable = KernTable_format_0()
    subtable.coverage = 1  # horizontal
    smallest = font["head"].unitsPerEm * SMALLEST_KERNING
    subtable.kernTable = {pair: value for pair, value in pairs.items() if abs(value) >= smallest}
    table = newTable("kern")
    table.version, table.kernTables = 0, [subtable]
    return table


def cut(font, characters, kerned):
    kerning = kern_table(font, characters) if kerned else None
    dropped = sorted(set(font.keys()) - KEPT_TABLES)
    subsetter = subset.Subsetter(
        subset.Options(hinting=False, notdef_outline=True, name_IDs=KEPT_NAMES, drop_tables=dropped)
    )
    subsetter.populate(unicodes=map(ord, characters))
    subsetter.subset(font)
    if kerning:
        font["kern"] = kerning
    file = io.BytesIO()
    font.save(file)
    return file.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("font", help="of a collection, the first font is taken")
    parser.add_argument("output", type=Path, help="with the suffix .inc, a C++ list of its bytes is written")
    parser.add_argument("--characters", type=Path, help="a UTF-8 file of those to keep; without it, ASCII")
    parser.add_argument("--beside", help="a font whose characters are left out")
    parser.add_argument("--kerned", action="store_true")
    arguments = parser.parse_args()

    characters = set(arguments.characters.read_text(encoding="utf-8") if arguments.characters else string.printable)
    if arguments.beside:
        characters -= set(map(chr, TTFont(arguments.beside).getBestCmap()))
    file = cut(TTFont(arguments.font, fontNumber=0, recalcTimestamp=False), characters, arguments.kerned)
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_bytes(",".join(map(str, file)).encode() if arguments.output.suffix == ".inc" else file)


if __name__ == "__main__":
    main()
