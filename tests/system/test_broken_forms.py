"""Form sets that are wrong in the ways other drivers' forms can be lose only themselves, and say why in the log.

drivers/broken_forms.cpp publishes them; the walk of test_form_walk.py goes over each one that can be shown.
"""

from harness import variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
PAGE = (0, 112, 837, 452)
BACK_ROW = (0, 112, 837, 32)
VALUE_X = 500


def test_damaged_form_sets_lose_only_themselves_and_setup_goes_on(boot):
    machine = boot(variables=[WAIT], drivers=["broken_forms"])
    machine.enter_setup()
    assert "Forms: the malformed forms of package list" in machine.log
    machine.click("Advanced")
    machine.press("end")
    for title in ("Unknown Opcodes", "Looping Links", "Failing Driver"):
        machine.wait_for_text(title)
    assert not machine.screen().find("Cut Short")

    # A link to a form that does not exist, and one to its own form, leave the user where they are.
    machine.click("Looping Links")
    for link in ("Nowhere", "Here Again"):
        machine.click(machine.wait_for_text(link, region=PAGE))
        machine.wait_for_text("Onwards", region=PAGE)
    machine.click("Onwards")
    machine.wait_for_text("Advanced\\Looping Links", region=BACK_ROW)
    machine.press("esc")
    machine.wait_for_text("Here Again", region=PAGE)
    machine.press("esc")
    machine.wait_for_text("Looping Links")
    machine.press("end")

    # A driver that fails its callback keeps the value it had; the log says which question.
    machine.click("Failing Driver")
    setting = machine.wait_for_text("Setting", region=PAGE)
    machine.click(machine.wait_for_text("On", region=(VALUE_X, setting.y - 8, 337, setting.height + 16)))
    machine.wait_for_log("Forms: the driver of question 1 failed browser action 0: Device Error")
    machine.press("f10")
    machine.wait_for_text("You have not made any changes")
    machine.press("esc")
    machine.press("esc")
    machine.wait_for_text("Unknown Opcodes")
