"""Setup's screens in a long language and in a CJK one, in the firmware: each shows its own words, and its
screenshot is kept in build/system/screens/ to be looked at."""

import pytest
from harness import Variable, demo_disk, variables
from harness.firmware import BUILD

SCREENS_FOLDER = BUILD / "system/screens"
PROMPT_GREY = (0x98, 0x98, 0x98)

# What each screen says in the language, where the harness can read it: setup's fonts, and the console's for
# ASCII only.
WORDS = {
    "de-DE": {
        "prompt": "um das UEFI-BIOS-Setup aufzurufen",
        "boot menu": "Setup aufrufen",
        "language": "Deutsch",
        "main": "Sicherheit",
        "summary": "Bootmen",
        "fans": "K-Fan-Steuerung",
        "favorites": "Favoriten & Verkn",
        "search": "Die Suche durchsucht",
        "confirm": "Beenden ohne Speichern",
        "tool tab": "Tool",
        "tool": "BIOS-Update",
        "update": "Wählen oder Laden",
        "security": "Administratorkennwort",
        "security page": "Benutzerkennwort",
    },
    "ja-JP": {
        "prompt": None,
        "boot menu": None,
        "language": "日本語",
        "main": "セキュリティ",
        "summary": "起動メニュー(F8)",
        "fans": "K-Fan 制御",
        "favorites": "お気に入りとショートカット",
        "search": "検索は設定項目の英語名を対象にします。",
        "confirm": "保存せずに終了",
        "tool tab": "ツール",
        "tool": "BIOS 更新",
        "update": "選択/読み込み",
        "security": "管理者パスワード",
        "security page": "ユーザーパスワード",
    },
}


def shows_the_prompt(screen):
    """Whether the lower part of the screen has pixels of the prompt's grey."""
    lower = screen.pixels[screen.size[1] // 2 :]
    return bool((lower == PROMPT_GREY).all(axis=-1).any())


def keep(machine, language, screen):
    SCREENS_FOLDER.mkdir(parents=True, exist_ok=True)
    machine.settle()
    machine.screenshot(SCREENS_FOLDER / f"language-{language}-{screen}.png")


@pytest.mark.parametrize("language", WORDS)
def test_post_and_the_boot_menu_speak_the_language(boot, language):
    words = WORDS[language]
    machine = boot(variables=[variables.timeout(variables.WAIT_FOR_A_KEY), Variable("PlatformLang",
                                                                                    f"{language}\0".encode())],
                   drives=[demo_disk()])
    machine.wait_for_screen(shows_the_prompt, "the prompt under the logo")
    before = machine.screen()
    if words["prompt"]:
        machine.wait_for_text(words["prompt"])
    assert "Please press DEL" not in before
    keep(machine, language, "post")
    machine.press_at_post("f8")
    machine.wait_for_change(before)
    if words["boot menu"]:
        machine.wait_for_text(words["boot menu"])
    assert "Enter Setup" not in machine.settle()
    keep(machine, language, "boot-menu")


@pytest.mark.parametrize("language", WORDS)
def test_setup_speaks_the_language_on_every_screen(boot, language):
    words = WORDS[language]
    machine = boot(variables=[variables.timeout(variables.WAIT_FOR_A_KEY), Variable("PlatformLang",
                                                                                    f"{language}\0".encode())])
    machine.enter_setup()
    machine.wait_for_text(words["main"])
    machine.wait_for_text(words["language"])
    keep(machine, language, "main")
    for key, screen in (("f3", "favorites"), ("f9", "search"), ("esc", "confirm")):
        machine.press(key)
        machine.wait_for_text(words[screen])
        keep(machine, language, screen)
        machine.press("esc")
        machine.wait_for_text(words["main"])
    for key, screen in (("f7", "summary"), ("f6", "fans")):
        machine.press(key)
        machine.wait_for_text(words[screen])
        keep(machine, language, screen)
    machine.press("esc")
    machine.wait_for_text(words["summary"])
    machine.press("f7")
    machine.wait_for_text(words["main"])

    machine.click(words["main"])
    machine.click(machine.wait_for_text(words["security"]))
    keep(machine, language, "password")
    machine.press("esc")
    machine.wait_for_text(words["security page"])
    machine.press("esc")
    machine.wait_for_text(words["main"])

    machine.click(words["tool tab"])
    machine.click(words["tool"])
    machine.press("enter")
    machine.press("enter")
    machine.wait_for_text(words["update"])
    keep(machine, language, "update")
