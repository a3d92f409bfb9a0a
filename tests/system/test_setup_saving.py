"""A setting changed on its page, reviewed with F10 and kept; restored with F2 and F5; refused when a check fails."""

from harness import variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
SMBUS_BYTE = 148
CHANGE = "SMBus Slave Address [1f]->[20]"

# Where the rows show their values, apart from the help line below them.
VALUES = (512, 100, 512, 460)


def settings(machine):
    """The stored variables, without the counts of boots and saves, and without the favourites and the order of
    the front page's tiles, which the review's Ok keeps whatever becomes of the settings."""
    counters = ("MTC", "SetUpdateCountVar", "MyFav", "FPLayoutOrder")
    return {(v.name, v.guid): v.data for v in machine.variable_store() if v.name not in counters}


def smbus_address(machine):
    return machine.variable("Setup", variables.SETUP)[SMBUS_BYTE]


def open_onboard_devices(machine):
    machine.enter_setup()
    machine.click("Advanced")
    machine.click(machine.wait_for_text("Onboard Devices"))
    machine.wait_for_text("SMBus Slave Address")


def enter_number(machine, shown, number):
    """Replaces the number that an edit box shows, and commits it with Enter."""
    machine.click(machine.wait_for_text(shown, region=(500, 0, 320, machine.screen().size[1])))
    machine.press(*["backspace"] * len(shown))
    machine.type(number)
    machine.press("enter")


def test_a_hex_number_is_reviewed_kept_after_the_reset_and_listed_as_the_last_change(boot):
    machine = boot(variables=[WAIT])
    open_onboard_devices(machine)
    enter_number(machine, "1F", "20")
    machine.press("f10")
    machine.wait_for_text(CHANGE)
    machine.press("enter")
    machine.wait_for_reset()
    assert smbus_address(machine) == 0x20
    assert machine.variable("BiosEventLog") is not None

    machine.enter_setup()
    machine.click("Last Modified")
    machine.wait_for_text(CHANGE)


def test_f2_and_f5_bring_the_number_back_and_leaving_without_saving_stores_nothing(boot):
    machine = boot(variables=[WAIT])
    open_onboard_devices(machine)
    before = settings(machine)
    for key, question in (("f5", "Load Optimized Defaults?"), ("f2", "Load Previous Values?")):
        enter_number(machine, "1F", "20")
        machine.wait_for_text("20", region=(500, 0, 320, machine.screen().size[1]))
        machine.press(key)
        machine.wait_for_text(question)
        machine.press("enter")
        machine.move((1000, 700))
        machine.wait_for_text("1F", region=(500, 0, 320, machine.screen().size[1]))

    enter_number(machine, "1F", "20")
    machine.press("esc", "esc")
    machine.wait_for_text("Quit without saving?")
    entries = machine.log.count("Observer: setup is running")
    machine.press("enter")
    machine.wait_until(lambda: machine.log.count("Observer: setup is running") > entries, "setup again")
    assert settings(machine) == before
    assert smbus_address(machine) == 0x1F


def test_a_failed_check_says_submit_error_and_stores_neither_settings_nor_log(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    machine.click("Overclocking")
    machine.click(machine.wait_for_text("Auto", region=VALUES))
    machine.click(machine.wait_for_text("Manual", region=VALUES))
    machine.wait_for_text("CPU Core Ratio")
    before = settings(machine)
    enter_number(machine, "36", "60")
    machine.press("f10")
    machine.wait_for_text("CPU Core Ratio [36]->[60]")
    machine.press("enter")
    machine.wait_for_text("Submit error")
    machine.press("enter")
    machine.wait_for_reset()
    after = settings(machine)
    assert [key for key in before | after if before.get(key) != after.get(key)] == []
    assert machine.variable("BiosEventLog") is None
