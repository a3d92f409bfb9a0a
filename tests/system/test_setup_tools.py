"""Setup's tools: search, favourites, the boot menu, screen captures and the clock."""

import io
import re

import numpy as np
from PIL import Image

from harness import Drive, device_paths, loader, variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
QUIT = "Quit without saving?"
QUERY = (260, 126)
CLOCK = (130, 55)


def search_for(machine, text):
    machine.click(QUERY)
    machine.press(*["backspace"] * 4)
    machine.type(text)
    machine.press("enter")


def test_search_checks_its_query_and_lists_rows_that_are_changed_where_they_stand(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    machine.press("f9")
    machine.wait_for_text("The search looks through the English names")

    search_for(machine, "b")
    machine.wait_for_text("A query requires a minimum of two characters.")
    machine.press("enter")
    machine.wait_for_text_gone("A query requires")
    search_for(machine, "zq")
    machine.wait_for_text("Your Search 'ZQ' did not match any results.")
    machine.press("enter")
    machine.wait_for_text_gone("did not match")

    # Rows of several pages, a conditional one among them, each edited where it stands.
    search_for(machine, "bo")
    for text in ("Core Performance Boost", "Power On by Keyboard", "Fast Boot", "Bootup NumLock State"):
        machine.wait_for_text(text)
    above_4g = machine.wait_for_text("Above 4G Decoding")
    machine.click(machine.wait_for_text("Off", region=(600, above_4g.y - 4, 424, above_4g.height + 8)))
    machine.settle()

    # A query that most prompts hold is listed at once.
    search_for(machine, "er")
    machine.wait_for_text("Bluetooth Controller")

    # One Esc closes the search, and no more.
    machine.press("esc")
    machine.wait_for_text("BIOS Information")
    assert not machine.screen().find(QUIT)
    machine.press("f10")
    machine.wait_for_text("Above 4G Decoding [Enabled]->[Disabled]")


def enter_field(machine, value):
    machine.press(*["backspace"] * 4)
    machine.type(value)
    machine.press("enter")


def test_the_clock_keeps_the_day_within_the_month_and_save_sets_it(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    machine.click(CLOCK)
    machine.wait_for_text("System Date & Time setting")
    month, day, year = ((x, 330, 70, 46) for x in (370, 462, 554))

    enter_field(machine, "1")
    machine.press("right")
    enter_field(machine, "31")
    machine.press("right")
    enter_field(machine, "2020")
    machine.wait_for_text("31", region=day)
    machine.press("left", "left")
    enter_field(machine, "2")
    machine.wait_for_text("29", region=day)
    machine.wait_for_text("2020", region=year)
    machine.click("Save")
    machine.wait_for_text_gone("System Date & Time setting")
    machine.wait_for_text("02/29/2020")
