"""Takes the README's screenshots from the firmware at 1024 x 768, through the system tests' harness.

Usage: make_screens.py [FOLDER] (docs/screens by default). `make screens` builds the firmware and runs it.
"""

import sys
from pathlib import Path

from harness import Machine, demo_disk, variables
from test_post import PROMPT

FOLDER = Path(__file__).resolve().parents[2] / "docs/screens"
# Off the pages, where the pointer lights nothing.
POINTER_AWAY = (1010, 600)
# The summary page's temperatures and voltage.
READINGS = (258, 100, 470, 100)


def keep(machine, folder, name):
    machine.move(POINTER_AWAY)
    machine.settle()
    machine.screenshot(folder / f"{name}.png")
    print(f"Saved {folder / name}.png")


def take_screens(folder):
    folder.mkdir(parents=True, exist_ok=True)
    with Machine(variables=[variables.timeout(variables.WAIT_FOR_A_KEY)], drives=[demo_disk()]) as machine:
        machine.wait_for_text(PROMPT)
        machine.screenshot(folder / "post.png")
        print(f"Saved {folder}/post.png")

        machine.enter_setup()
        machine.click("Advanced")
        machine.wait_for_text("Trusted Computing")
        # The monitor panel fills one reading a second.
        machine.wait_for_text("12.096 V")
        keep(machine, folder, "advanced")

        machine.click(machine.wait_for_text("Onboard Devices"))
        number = machine.wait_for_text("1F", region=(500, 0, 320, 768))
        machine.click(number)
        machine.press("backspace", "backspace")
        machine.type("20")
        machine.press("enter")
        machine.press("f10")
        machine.wait_for_text("SMBus Slave Address [1f]->[20]")
        keep(machine, folder, "review")
        machine.press("escape")
        machine.wait_for_text_gone("SMBus Slave Address [1f]->[20]")

        machine.press("f7")
        # Its readings come one a second.
        machine.wait_for_text("RPM")
        machine.wait_for_text_gone("N/A", region=READINGS)
        keep(machine, folder, "summary")

        machine.press("f6")
        machine.wait_for_text("K-Fan Control")
        keep(machine, folder, "fans")


if __name__ == "__main__":
    take_screens(Path(sys.argv[1]) if len(sys.argv) > 1 else FOLDER)
