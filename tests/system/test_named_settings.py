"""A driver of another vendor that keeps its settings as names and values: they are shown, edited by keys and
pointer, reviewed, routed back to it and shown again after the reset."""

from harness import variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)


def open_named_settings(machine):
    machine.enter_setup()
    machine.click("Advanced")
    machine.press("end")
    machine.click(machine.wait_for_text("Named Settings"))
    machine.wait_for_text("Host Name")


def test_name_value_settings_are_edited_reviewed_routed_and_found_again(boot):
    machine = boot(variables=[WAIT], drivers=["named_settings"])
    open_named_settings(machine)
    machine.wait_for_text("a driver of another vendor", region=machine.value_box("Keeper"))
    machine.wait_for_text("alpha", region=machine.value_box("Host Name"))
    machine.wait_for_text("3", region=machine.value_box("Retries"))

    box = machine.value_box("Host Name")
    machine.click(box)
    machine.press(*["backspace"] * len("alpha"))
    machine.type("beta")
    machine.press("enter")
    machine.press("down", "enter", "backspace", "5", "enter")
    machine.wait_for_text("5", region=machine.value_box("Retries"))

    machine.press("f10")
    machine.wait_for_text("Host Name [alpha]->[beta]")
    machine.wait_for_text("Retries [3]->[5]")
    machine.press("enter")
    machine.wait_for_reset()
    assert "Named: kept host beta, retries 5" in machine.log

    machine.restart()
    open_named_settings(machine)
    machine.wait_for_text("beta", region=machine.value_box("Host Name"))
    machine.wait_for_text("5", region=machine.value_box("Retries"))
