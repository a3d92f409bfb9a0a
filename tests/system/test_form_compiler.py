"""The form compiler, on the board's own forms with one mistake each."""

import shutil
import subprocess
import sys

import pytest

from harness.firmware import ROOT
from test_string_compiler import ROBOTO, WENQUANYI

EXIT_ROW = "    - link: Save Changes & Exit\n"


@pytest.mark.parametrize("file, before, after, message", [
    ("pages/exit.yaml",
     "      help: Give every setting its recommended value. Passwords and language stay as they are.\n",
     "", "pages/exit.yaml:4: 'help' is missing"),
    ("pages/exit.yaml", EXIT_ROW, EXIT_ROW.replace("link", "slider"), "pages/exit.yaml:10: 'slider' is none of"),
    ("pages/exit.yaml", "      command: ExitMenu.Item == 9\n", "      command: ExitMenu.Item == 9\n" * 2,
     "pages/exit.yaml:7: 'command' stands here twice"),
    ("pages/overclocking.yaml", "min: 96", "min: ninety", "pages/overclocking.yaml:11: 'ninety' is not a number"),
    ("pages/main.yaml", "field: PlatformLang.Index", "field: PlatformLang.Nowhere",
     "pages/main.yaml:12: there is no field PlatformLang.Nowhere"),
    ("stores.yaml", "  size: 452\n", "  size: 452\n  colour: red\n", "stores.yaml:3: 'colour' does not belong here"),
    ("translations/de-DE.po", 'msgstr "Bootoption #%d"', 'msgstr "Bootoption #%s"',
     "translations/de-DE.po: the translation of 'Boot Option #%d' has ['%s'] where the English has ['%d']"),
    ("translations/ja-JP.po", 'msgstr "ブート"', 'msgstr "ブート\u2603"', "ja-JP: no font has '\u2603', of 'ブート\u2603'"),
], ids=["missing", "unknown kind", "twice", "number", "field", "store", "placeholder", "glyph"])
def test_a_mistake_is_named_by_file_and_row_and_nothing_is_written(tmp_path, file, before, after, message):
    forms = tmp_path / "forms"
    shutil.copytree(ROOT / "board/forms", forms)
    source = (forms / file).read_text()
    assert before in source
    (forms / file).write_text(source.replace(before, after, 1))

    result = subprocess.run([sys.executable, ROOT / "tools/compile_forms.py", "form_set.yaml", "--output", "out",
                             "--fonts", ROBOTO, WENQUANYI],
                            cwd=forms, capture_output=True, text=True)
    assert result.returncode == 1 and message in result.stderr
    assert not (forms / "out").exists()
