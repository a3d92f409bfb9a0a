"""The string compiler's checks of the translations, on a topic of two texts."""

import subprocess
import sys

import pytest

from harness.firmware import ROOT

ROBOTO = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"
WENQUANYI = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

TOPIC = r'''#. id 2
msgctxt "Greeting"
msgid "Welcome"
msgstr ""

#. id 3
msgctxt "DrivesFound"
msgid "%d drives\r\nfound on %s"
msgstr ""

#. id 4
#, no-translate
msgctxt "ModelName"
msgid "Q101M Board"
msgstr ""
'''
GERMAN = r'''msgid "Welcome"
msgstr "Willkommen"

msgid "%d drives\r\nfound on %s"
msgstr "%d Laufwerke\r\ngefunden an %s"
'''
JAPANESE = r'''msgid "Welcome"
msgstr "ようこそ"

msgid "%d drives\r\nfound on %s"
msgstr "%d 台のドライブ\r\n%s で検出"
'''


def compile_strings(folder, fonts=(ROBOTO, WENQUANYI)):
    return subprocess.run([sys.executable, ROOT / "tools/compile_strings.py", folder, "--packages", folder / "out.hii",
                           "--headers", folder / "headers", "--fonts", *fonts], capture_output=True, text=True)


@pytest.fixture
def strings(tmp_path):
    """Every language translated: the Latin and Cyrillic ones in German, the others in Japanese."""
    (tmp_path / "texts.pot").write_text(TOPIC)
    for language in ("fr-FR", "de-DE", "es-ES", "ru-RU"):
        (tmp_path / f"{language}.po").write_text(GERMAN, encoding="utf-8")
    for language in ("zh-cht", "chs", "ja-JP", "ko-KR"):
        (tmp_path / f"{language}.po").write_text(JAPANESE, encoding="utf-8")
    return tmp_path


def test_translations_that_keep_their_placeholders_compile(strings):
    result = compile_strings(strings)
    assert result.returncode == 0, result.stderr
    package = (strings / "out.hii").read_bytes()
    assert "ようこそ".encode("utf-16-le") in package and "Willkommen".encode("utf-16-le") in package
    assert "de-DE.po" not in result.stderr


@pytest.mark.parametrize("translation, message", [
    ("%s Laufwerke\\r\\ngefunden an %s", "has ['%s', '\\r', '\\n', '%s'] where the English has ['%d', '\\r'"),
    ("Laufwerke\\r\\ngefunden an %s", "has ['\\r', '\\n', '%s'] where"),
    ("%d Laufwerke gefunden an %s", "has ['%d', '%s'] where"),
    ("%d Laufwerke\\r\\nzu 100% gefunden an %s", "has ['%d', '\\r', '\\n', '% ', '%s'] where"),
    ("%s: %d Laufwerke\\r\\ngefunden", "has ['%s', '%d', '\\r', '\\n'] where"),
], ids=["changed", "missing", "line break", "stray percent", "reordered"])
def test_a_translation_that_changes_a_placeholder_fails(strings, translation, message):
    (strings / "de-DE.po").write_text(GERMAN.replace("%d Laufwerke\\r\\ngefunden an %s", translation))
    result = compile_strings(strings)
    assert result.returncode == 1
    assert "de-DE.po: the translation of '%d drives\\r\\nfound on %s' " + message in result.stderr
    assert not (strings / "out.hii").exists() and not (strings / "headers").exists()


def test_a_character_without_a_glyph_fails(strings):
    (strings / "de-DE.po").write_text(GERMAN.replace("Willkommen", "Willkommen ☃"))
    result = compile_strings(strings, fonts=[ROBOTO])
    assert result.returncode == 1
    assert "ja-JP: no font has 'うこそよ', of 'ようこそ'" in result.stderr
    assert "de-DE: no font has '☃', of 'Willkommen ☃'" in result.stderr
    assert not (strings / "out.hii").exists()


def test_a_missing_translation_fails_and_is_listed_for_its_language(strings):
    (strings / "de-DE.po").write_text(GERMAN.split("\n\n")[1])
    (strings / "fr-FR.po").unlink()
    result = compile_strings(strings)
    assert result.returncode == 1
    assert f"{strings}/de-DE.po: 1 untranslated:\n    'Welcome'\n" in result.stderr
    assert f"{strings}/fr-FR.po: 2 untranslated:\n    'Welcome'\n    '%d drives\\r\\nfound on %s'" in result.stderr
    assert "ja-JP.po" not in result.stderr and "Q101M" not in result.stderr
    assert not (strings / "out.hii").exists()
