"""F7 shows the board at a glance with live readings; F6 sets a fan's curve, which the simulated fan follows."""

import pytest

from harness import variables
from test_setup_pages import SCREENS, keep_screen

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
TUNING_MODE = 449
# The percent of chassis fan 1's middle point, in its first preset.
CHASSIS1_MIDDLE_DUTY = 18 + 9


def scaled(height, x, y):
    """A point of the 1024 x 768 design on a screen of that height."""
    return x, y * height // 768


@pytest.mark.parametrize("size", ["1024x768", "1024x600"])
def test_the_summary_shows_live_readings_and_its_arrow_picks_the_tuning_mode(boot, size):
    screen, drivers = SCREENS[size]
    machine = boot(variables=[WAIT], screen=screen, drivers=drivers)
    machine.enter_setup()
    machine.wait_for_text("Hardware Monitor")
    # The monitor panel fills one reading a second.
    machine.wait_for_text("12.096 V")
    machine.wait_for_text_gone("N/A", region=(844, 0, 180, screen[1]))
    keep_screen(machine, "monitor", size)

    machine.press("f7")
    for text in ("KAV Q101M-CORE SERIES", "QEMU Virtual CPU", "Memory: 512 MB", "Virtual 256MB 2133MHz", "1.208 V"):
        machine.wait_for_text(text)
    machine.wait_for_text("RPM")
    # The second chassis fan is not connected.
    machine.wait_for_text("N/A", region=(300, 580 * screen[1] // 768, 60, 40))
    keep_screen(machine, "summary", size)

    machine.click(scaled(screen[1], 952, 267))
    machine.wait_for_text("VORN Optimal")
    machine.press("f10")
    machine.wait_for_text("Save")
    machine.press("enter")
    machine.wait_for_reset()
    assert machine.variable("Setup")[TUNING_MODE] == 2


def test_a_chassis_fans_manual_curve_is_applied_and_kept(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    machine.press("f6")
    machine.wait_for_text("K-Fan Control")
    machine.click("CHA1 FAN")
    machine.click("Manual")
    machine.wait_for_text("PWM")
    chart = (300, 230, 560, 300)
    original = machine.settle().crop(chart)
    machine.drag((558, 377), (558, 262))
    machine.click(machine.wait_for_text("Apply", region=(600, 600, 424, 168)))
    curve = machine.settle().crop(chart)
    keep_screen(machine, "fan-page", "1024x768")
    machine.press("f10")
    machine.wait_for_text("Save")
    machine.press("enter")
    machine.wait_for_reset()
    assert machine.variable("KFan")[CHASSIS1_MIDDLE_DUTY] >= 95

    machine.enter_setup()
    machine.press("f6")
    machine.wait_for_text("K-Fan Control")
    machine.click("CHA1 FAN")
    machine.move((1000, 740))
    # The curve comes back through the stored percents, to within a pixel of where it was left.
    kept = machine.settle().crop(chart)
    assert kept.changed_pixels(curve) * 4 < kept.changed_pixels(original)


def test_without_the_boards_sensors_the_pages_still_open(boot):
    machine = boot(variables=[WAIT], without=["hardware_monitor", "inventory"])
    machine.enter_setup()
    machine.wait_for_text("Hardware Monitor")
    machine.press("f7")
    machine.wait_for_text("Boot Priority")
    machine.press("f6")
    machine.wait_for_text("K-Fan Control")
    machine.click("Exit (ESC)")
    machine.wait_for_text("Boot Priority")
