"""A walk over every page and question of the form sets that other drivers publish, as a user would take it:
those of the platform with its network stack on, and those of iPXE on add-in cards.

loaders/form_rows.cpp lists each form set's forms and rows from their IFR before setup starts; the walk then
opens each form set from Advanced, and on every page it reaches it looks for the back row with its whole
title path, for the prompt of every row that no condition may hide, and for a value on every one-of row. It
opens every drop-down and closes it again, looking for pixels that the popup left behind, and changes each
one-of question and puts it back. It follows every link into the form set's own forms, and coming back it
looks for the focus on the row that it opened. Every fault is gathered, so that one run tells them all.
"""

import re
from dataclasses import dataclass, field

import pytest

from harness import IPXE_CARDS, Drive, loader, variables
from harness.drives import REMOVABLE_MEDIA_LOADER
from harness.firmware import BUILD

# The platform's form sets in this image, with the network stack on.
PLATFORM_FORM_SETS = [
    "OVMF Platform Configuration", "Secure Boot Configuration", "RAM Disk Configuration", "Tls Auth Configuration",
    "iSCSI Configuration", "VLAN Configuration", "IPv4 Network Configuration", "IPv6 Network Configuration",
    "HTTP Boot Configuration",
]
# The design screen's places: the page area, its back row, the prompts and the values of the rows.
PAGE = (0, 112, 837, 452)
BACK_ROW = (0, 112, 837, 32)
BACK_ROW_TEXT_END = 800
VALUE_X, VALUE_WIDTH = 500, 337
PROMPT_WIDTH = 500
AWAY = (1000, 740)
# More than the digits of any number that a question holds.
NUMERIC_DIGITS = 20
# Each channel of a text's pixels is brighter than this, and none of the grounds'.
BRIGHT = 150
FAULT_SCREENS = BUILD / "system/walk"
# In screens, of the longest page that the walk expects.
LONGEST_PAGE = 6
# A question's drop-down may hold more choices than a walk needs to try.
DEEPEST = 6


@dataclass
class Row:
    kind: str
    prompt: str
    target: int
    flags: str
    options: list

    @property
    def conditional(self):
        return "c" in self.flags

    @property
    def read_only(self):
        return "r" in self.flags


@dataclass
class FormSet:
    title: str
    forms: dict = field(default_factory=dict)  # form id -> (title, [Row])


def read_form_sets(log):
    sets = {}
    for line in re.findall(r"forms: (.*?)$", log, re.MULTILINE):
        kind, *fields = line.split("|")
        if kind == "set":
            sets[int(fields[0])] = FormSet(fields[1])
        elif kind == "form":
            sets[int(fields[0])].forms[int(fields[1])] = (fields[2], [])
        elif kind == "row":
            number, form, row_kind, prompt, target, flags, options = fields
            sets[int(number)].forms[int(form)][1].append(
                Row(row_kind, prompt, int(target), flags, [o for o in options.split(",") if o]))
    return {form_set.title: form_set for form_set in sets.values()}


def is_focus_color(color):
    """The accent ground of the focused row, whatever its shade."""
    red, green, blue = color >> 16, (color >> 8) & 0xFF, color & 0xFF
    return green - red > 30 and blue - red > 30


def has_text(screen, region):
    """Whether something bright is written in the region."""
    pixels = screen.crop(region).pixels.astype(int)
    return int((pixels.min(axis=2) > BRIGHT).sum()) > 10


def has_more_text(screen, box):
    """Whether something is written on the row to the right of the box."""
    right = box.x + box.width + 4
    rest = screen.crop((right, box.y, BACK_ROW_TEXT_END - right, box.height)).pixels.astype(int)
    ground = rest[0, 0]
    return int((abs(rest - ground).max(axis=2) > 60).sum()) > 10


class Walk:
    def __init__(self, machine, form_set):
        self.machine = machine
        self.form_set = form_set
        self.faults = []
        self.visited = set()

    def fault(self, page, text):
        self.faults.append(f"{' > '.join(page)}: {text}")
        FAULT_SCREENS.mkdir(parents=True, exist_ok=True)
        name = re.sub(r"\W+", "_", self.form_set.title)
        self.machine.screenshot(FAULT_SCREENS / f"{name}-{len(self.faults)}.png")

    def settled(self):
        self.machine.move(AWAY)
        return self.machine.settle()

    def find(self, text, region=PAGE, timeout=5):
        try:
            return self.machine.wait_for_text(text, region=region, timeout=timeout)
        except AssertionError:
            return None

    def find_row(self, prompt):
        """The prompt's Box, scrolling the page to it when needed: from its top, a page at a time."""
        box = self.find(prompt, timeout=2)
        for key in ["home"] + ["pagedown"] * LONGEST_PAGE:
            if box:
                break
            self.machine.press(key)
            self.settled()
            box = self.find(prompt, timeout=1)
        return box

    def walk_page(self, form_id, path):
        title, rows = self.form_set.forms[form_id]
        self.visited.add(form_id)
        screen = self.settled()
        expected_path = "\\".join(path[:-1])
        shown = self.find(expected_path, region=BACK_ROW)
        if not shown:
            self.fault(path, f"the back row does not show {expected_path!r}")
        elif has_more_text(screen, shown):
            self.fault(path, f"the back row shows more than {expected_path!r}")
        for row in rows:
            if row.conditional or not row.prompt.strip() or row.kind in ("subtitle", "ordered-list", "reset"):
                continue
            box = self.find_row(row.prompt)
            if not box:
                self.fault(path, f"the {row.kind} row {row.prompt!r} is missing")
                continue
            if row.kind == "one-of":
                self.check_one_of(path, row, box)
            if row.kind == "numeric":
                self.check_numeric(path, row, box)
            if row.kind == "checkbox":
                self.check_checkbox(path, row, box)
            if row.kind == "ref" and "x" not in row.flags and row.target in self.form_set.forms \
                    and row.target not in self.visited and len(path) < DEEPEST:
                self.follow(path, row, box)

    def value_region(self, box):
        return (VALUE_X, box.y - 8, VALUE_WIDTH, box.height + 16)

    def shown_option(self, row, box):
        screen = self.machine.screen()
        return next((o for o in row.options if screen.find(o, region=self.value_region(box))), None)

    def open_drop_down(self, box):
        self.machine.click((VALUE_X + VALUE_WIDTH // 3, box.y + box.height // 2))
        self.machine.settle()

    def choose_by_pointer(self, box, option):
        """Opens the drop-down and clicks the option in its list."""
        self.open_drop_down(box)
        value = self.value_region(box)
        places = [place for place in self.machine.screen().find_all(option)
                  if not (value[1] <= place.y < value[1] + value[3] and place.x >= VALUE_X)]
        if not places:
            self.machine.press("esc")
            return False
        self.machine.click(places[0])
        return True

    def check_one_of(self, path, row, box):
        shown = self.shown_option(row, box)
        if shown is None:
            self.fault(path, f"the one-of {row.prompt!r} shows none of its options")
            return
        # Once to give the row the focus, which the picture before may show.
        self.open_drop_down(box)
        self.machine.press("esc")
        before = self.settled()
        if not self.choose_by_pointer(box, shown):
            self.fault(path, f"the drop-down of {row.prompt!r} does not list {shown!r}")
        after = self.settled()
        if after.crop(PAGE).changed_pixels(before.crop(PAGE)):
            self.fault(path, f"choosing from the drop-down of {row.prompt!r} by the pointer left pixels behind")
        if row.read_only or len(row.options) < 2:
            return
        # Changed by the keys, and put back by the pointer.
        self.open_drop_down(box)
        self.machine.press("down" if row.options.index(shown) + 1 < len(row.options) else "up", "enter")
        self.settled()
        box = self.find(row.prompt) or box
        changed = self.shown_option(row, box)
        if changed == shown or changed is None:
            self.fault(path, f"the one-of {row.prompt!r} could not be changed from {shown!r}")
            return
        self.choose_by_pointer(box, shown)
        self.settled()

    def check_numeric(self, path, row, box):
        if not has_text(self.machine.screen(), self.value_region(box)):
            self.fault(path, f"the numeric {row.prompt!r} shows no value")
            return
        if row.read_only or len(row.options) != 3:
            return
        # Typed as the user types it, in its base: the minimum, or the maximum where the minimum stands.
        minimum, maximum, base = int(row.options[0]), int(row.options[1]), row.options[2]
        spell = (lambda number: f"{number:X}") if base == "x" else str
        screen = self.machine.screen()
        target = maximum if screen.find(spell(minimum), region=self.value_region(box)) else minimum
        self.machine.click((VALUE_X + VALUE_WIDTH // 3, box.y + box.height // 2))
        self.machine.press(*["backspace"] * NUMERIC_DIGITS)
        self.machine.type(spell(target))
        self.machine.press("enter")
        self.settled()
        box = self.find(row.prompt) or box
        if not self.find(spell(target), region=self.value_region(box), timeout=2):
            self.fault(path, f"the numeric {row.prompt!r} could not be changed to {spell(target)}")

    def switch_halves(self, box):
        """The On and Off halves of a check box's switch, and whether On is the chosen one."""
        screen = self.settled()
        region = self.value_region(box)
        on, off = screen.find("On", region=region), screen.find("Off", region=region)
        if not on or not off:
            return None
        return on, off, is_focus_color(screen.color(on.x - 3, on.y + on.height // 2))

    def check_checkbox(self, path, row, box):
        halves = self.switch_halves(box)
        if not halves:
            self.fault(path, f"the check box {row.prompt!r} shows no switch")
            return
        on, off, was_on = halves
        if row.read_only:
            return
        self.machine.click(off if was_on else on)
        box = self.find(row.prompt) or box
        changed = self.switch_halves(box)
        if not changed or changed[2] == was_on:
            self.fault(path, f"the check box {row.prompt!r} could not be changed")
            return
        self.machine.click(changed[0] if was_on else changed[1])

    def follow(self, path, row, box):
        target_title = self.form_set.forms[row.target][0]
        self.machine.click(box)
        if not self.find(path[-1], region=BACK_ROW, timeout=10):
            self.fault(path, f"the link {row.prompt!r} did not open {target_title!r}")
            # A driver's own message in text mode waits for a key, and reads no pointer meanwhile.
            self.machine.send_key("enter")
            self.machine.settle()
            return
        self.walk_page(row.target, path + [target_title])
        self.machine.press("esc")
        back = self.find(row.prompt, timeout=10)
        if not back:
            self.fault(path, f"Esc on {target_title!r} did not come back to the row {row.prompt!r}")
            return
        screen = self.settled()
        if not is_focus_color(screen.color(PROMPT_WIDTH, back.y + back.height // 2)):
            self.fault(path, f"coming back from {target_title!r}, the row {row.prompt!r} has no focus")


# What the walk still finds in these form sets, in the firmware or in the walk itself; a case passes once it
# is mended.
KNOWN = {
    "RAM Disk Configuration": "the walk does not read \"Boot Service Data\" on the focus colour of a drop-down",
    "iSCSI Configuration": "Add an Attempt, which the driver refuses without an initiator name, opens an empty page",
}


def case(title, cards=(), drivers=()):
    mark = pytest.mark.xfail(reason=KNOWN[title], strict=False) if title in KNOWN else ()
    return pytest.param(title, cards, list(drivers), marks=mark, id=title)


# Each card's iPXE publishes a form set of its own; drivers/broken_forms.cpp publishes damaged ones (its
# failing driver is looked at in test_broken_forms.py).
CASES = ([case(title) for title in PLATFORM_FORM_SETS] +
         [case(f"iPXE ({card.mac})", (card,)) for card in IPXE_CARDS] +
         [case(title, drivers=["broken_forms"]) for title in ("Unknown Opcodes", "Looping Links")])


@pytest.mark.parametrize(("title", "cards", "drivers"), CASES)
def test_every_page_and_question_of_a_form_set_works(boot, title, cards, drivers):
    machine = boot(variables=[variables.timeout(0), variables.network_stack()], network=True, cards=cards,
                   drivers=drivers, drives=[Drive({REMOVABLE_MEDIA_LOADER: loader("form_rows")})])
    machine.wait_for_log("forms: done")
    form_sets = read_form_sets(machine.log)
    assert title in form_sets, f"the platform did not publish {title!r}"
    form_set = form_sets[title]
    machine.wait_for_setup()
    machine.click("Advanced")
    machine.wait_for_text("CPU Configuration")
    machine.press("end")
    machine.click(machine.wait_for_text(title))
    walk = Walk(machine, form_set)
    first = next(iter(form_set.forms))
    if not walk.find("Advanced", region=BACK_ROW, timeout=10):
        walk.fault([title], "the page did not open with its back row")
    walk.walk_page(first, ["Advanced", title])
    # Esc on the form set's first page goes back to Advanced, on the form set's row.
    machine.press("esc")
    row = walk.find(title, timeout=10)
    if not row or machine.screen().find("Quit without saving?"):
        walk.fault([title], "Esc on the first page did not go back to Advanced")
    elif not is_focus_color(walk.settled().color(PROMPT_WIDTH, row.y + row.height // 2)):
        walk.fault([title], "back on Advanced, the form set's row has no focus")
    assert not walk.faults, "\n".join(walk.faults)
