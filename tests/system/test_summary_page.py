"""F7 shows the board at a glance with live readings; F6 sets a fan's curve, which the simulated fan follows."""

import re

import numpy as np
import pytest

from harness import Drive, device_paths, loader, variables
from image.variable_store import Variable
from test_setup_pages import SCREENS, keep_screen

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
TUNING_MODE = 449
# The driver that makes the 12 V rail read beyond its limit and logs every write to the fan chip.
WATCHED = "watched_board"

# Chassis fan 1's block of KFan, with its first preset's curve, in degrees and percent.
CHASSIS1 = 18
UPPER_TEMPERATURE, MIDDLE_TEMPERATURE, MIDDLE_DUTY, LOWER_DUTY = CHASSIS1 + 5, CHASSIS1 + 7, CHASSIS1 + 9, CHASSIS1 + 13
CHASSIS1_TOP_SPEED = 1800
# Its Manual curve when it is first chosen: the upper point at 70 degrees, the lower one at 25 percent.
PRESET_UPPER_TEMPERATURE = 70
PRESET_LOWER_DUTY = 64


def scaled(screen, x, y):
    """A point of the 1024 x 768 design on a screen of that size."""
    return x * screen[0] // 1024, y * screen[1] // 768


def scaled_box(screen, x, y, width, height):
    left, top = scaled(screen, x, y)
    right, bottom = scaled(screen, x + width, y + height)
    return left, top, right - left, bottom - top


def red_pixels(screen, box):
    """The pixels in the box of the red that readings beyond their limits are drawn in."""
    pixels = screen.crop((box.x, box.y, box.width, box.height)).pixels.astype(int)
    return int(np.count_nonzero((pixels[..., 0] > 0xC0) & (pixels[..., 1] < 0x40) & (pixels[..., 2] < 0x40)))


@pytest.mark.parametrize("size", ["1024x768", "1024x600"])
def test_the_summary_shows_live_readings_and_its_arrow_picks_the_tuning_mode(boot, size):
    screen, drivers = SCREENS[size]
    disk = Drive({"EFI/BOOT/BOOTX64.EFI": loader("report_boot")}, bus="sata")
    machine = boot(variables=[WAIT], screen=screen, drivers=drivers + [WATCHED], drives=[disk])
    machine.enter_setup()
    machine.wait_for_text("Hardware Monitor")
    # The monitor panel fills one reading a second, a rail beyond its limit in red and the others not.
    high = machine.wait_for_text("13.500 V")
    assert red_pixels(machine.screen(), high) > 0
    assert red_pixels(machine.screen(), machine.wait_for_text("5.040 V")) == 0
    machine.wait_for_text_gone("N/A", region=(844 * screen[0] // 1024, 0, 180 * screen[0] // 1024, screen[1]))
    keep_screen(machine, "monitor", size)
    # The voltage rows of the overclocking page read their regulators out beside their choices.
    machine.press("right")
    machine.move((screen[0] // 2, screen[1] - 4))
    core = machine.wait_for_text("CPU Core Voltage")
    machine.wait_for_text("1.208V", region=(0, core.y - 4, screen[0], core.height + 8))
    machine.wait_for_text("1.025V")

    machine.press("f7")
    for text in ("KAV Q101M-CORE SERIES", "BIOS Ver. 1002", "QEMU Virtual CPU", "Memory: 512 MB",
                 "Virtual 256MB 2133MHz", "1.208 V"):
        machine.wait_for_text(text)
    machine.wait_for_text("RPM")
    # The drive is among the boot priorities; its port is found only on the board's own processors.
    machine.wait_for_text("UEFI: QEMU HARDDISK")
    # The second chassis fan is not connected.
    machine.wait_for_text("N/A", region=(300, 580 * screen[1] // 768, 60, 40))
    # The temperature history starts level with its first reading, across the whole chart.
    chart = scaled_box(screen, 258, 106, 200, 78)
    left, middle = (chart[0] + 4, chart[1], 1, chart[3]), (chart[0] + 90, chart[1], 1, chart[3])

    def level(now):
        column = now.crop(left).pixels
        filled = np.count_nonzero(np.any(column != column[:1], axis=-1)) > chart[3] // 4
        return filled and now.crop(left).changed_pixels(now.crop(middle)) == 0

    machine.wait_for_screen(level, "a level temperature history")
    keep_screen(machine, "summary", size)

    # The header's buttons give the Advanced frame's tool tips.
    machine.move(machine.wait_for_text("English"))
    machine.wait_for_text("Select your")
    machine.move(machine.wait_for_text("VELM ON/OFF(F4)"))
    machine.wait_for_text("Choose how the")
    machine.wait_for_text_gone("Select your")
    keep_screen(machine, "summary-tool-tip", size)

    machine.click(scaled(screen, 952, 267))
    machine.wait_for_text("VORN Optimal")
    machine.press("f10")
    machine.wait_for_text("Save")
    machine.press("enter")
    machine.wait_for_reset()
    assert machine.variable("Setup")[TUNING_MODE] == 2


OC_SETTINGS = "VARSTORE_OCMR_SETTINGS_NAME"
POWER_SAVING = 13
LOAD_OPTION_HIDDEN = 8


def test_a_change_by_hand_is_customized_and_a_drag_around_a_hidden_option_keeps_it_first(boot):
    disk = Drive({"EFI/os/loader.efi": loader("report_boot")}, bus="sata")
    path = device_paths.file_on(disk, "EFI/os/loader.efi")
    hidden = variables.boot_option(1, "Recovery", path, attributes=variables.LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN)
    shown = [variables.boot_option(number, f"OS {number}", path) for number in (2, 3, 4)]
    machine = boot(drives=[disk], variables=[WAIT, variables.boot_order(1, 2, 3, 4), hidden, *shown])
    machine.enter_setup()
    # Power Saving Mode is one of the settings that a tuning mode decides.
    machine.press("right")
    saving = machine.wait_for_text("Power Saving Mode")
    row = (saving.x + 300, saving.y - 4, 1024, saving.height + 8)
    field = machine.wait_for_text("Disabled", region=row)
    machine.click(field)
    below = (0, field.y + field.height, 1024, 768)
    machine.wait_for_text("Enabled", region=below)
    machine.click(machine.screen().find_all("Enabled", region=below)[-1])
    machine.wait_for_text("Enabled", region=row)

    machine.press("f7")
    machine.wait_for_text("Customized")
    # The hidden option is not listed; the third of those shown goes to the top.
    assert not machine.screen().find("Recovery")
    machine.drag(machine.wait_for_text("OS 4"), machine.wait_for_text("OS 2"))
    machine.move((600, 700))
    machine.wait_for_screen(lambda now: (four := now.find("OS 4")) and (two := now.find("OS 2")) and four.y < two.y,
                            "OS 4 above OS 2")
    machine.press("f10")
    machine.wait_for_text("Save")
    machine.press("enter")
    machine.wait_for_reset()
    assert variables.parse_order(machine.variable("BootOrder"))[:4] == [1, 4, 2, 3]
    assert machine.variable(OC_SETTINGS)[POWER_SAVING] == 1
    assert machine.variable("Setup", variables.SETUP)[TUNING_MODE] == 3


def test_lighting_keeps_the_boards_bytes_and_a_language_applies_at_once_and_is_kept(boot):
    led = Variable("SetupLedData", bytes([1, 0x5A, 0xA5, 1]), variables.SETUP)
    machine = boot(variables=[WAIT, led])
    machine.enter_setup()
    machine.press("f7")
    machine.wait_for_text("Boot Priority")
    machine.press("f4")
    popup = (0, 72, 1024, 200)
    machine.click(machine.wait_for_text("OFF", region=popup))
    machine.wait_for_text_gone("OFF", region=popup)

    # The language button's tip goes when its popup opens, and leaves the choices in sight.
    machine.click("English")
    machine.wait_for_text_gone("Select your")
    machine.click(machine.wait_for_text("Français"))
    # Every text of the page follows at once, and so does the frame's.
    for text in ("Priorité de démarrage", "Informations", "Français"):
        machine.wait_for_text(text)
    keep_screen(machine, "summary-french", "1024x768")
    machine.press("f7")
    machine.wait_for_text("Moniteur matériel")
    machine.press("f10")
    machine.wait_for_text("Enregistrer")
    machine.press("enter")
    machine.wait_for_reset()
    assert machine.variable("SetupLedData", variables.SETUP) == bytes([0, 0x5A, 0xA5, 0])
    assert machine.variable("PlatformLang").rstrip(b"\0") == b"fr-FR"

    machine.enter_setup()
    machine.wait_for_text("Moniteur matériel")


def chip_writes(log):
    return [tuple(int(field, 16 if field.startswith("0x") else 10) for field in match.groups())
            for match in re.finditer(r"Fan chip: bank (\d) register (0x[0-9a-f]+) := (0x[0-9a-f]+)", log)]


# Chassis fan 1's manual curve reaches the chip in this order: the bend off, the line, the bend, the commit, and
# last the temperature below which the fan stops.
MANUAL_CURVE_ORDER = [(2, 0x21), (0, 0x69), (0, 0x6A), (0, 0x6B), (0, 0x6C), (2, 0x20), (2, 0x23), (2, 0x21),
                      (2, 0x25), (2, 0x29), (0, 0x16), (0, 0x0A), (0, 0x0A), (0, 0x68)]


def chip_writes_since(machine, position):
    """The fan chip's writes that the log shows behind `position`, once the last of a curve has come."""
    def curve():
        writes = chip_writes(machine.log[position:])
        return writes and writes[-1][:2] == MANUAL_CURVE_ORDER[-1] and writes
    writes = machine.wait_until(curve, "a curve to reach the fan chip")
    assert [write[:2] for write in writes] == MANUAL_CURVE_ORDER
    return {write[:2]: write[2] for write in writes}


@pytest.mark.parametrize("size", SCREENS)
def test_a_chassis_fans_manual_curve_is_applied_and_kept(boot, size):
    screen, drivers = SCREENS[size]
    machine = boot(variables=[WAIT], screen=screen, drivers=drivers + [WATCHED])
    machine.enter_setup()
    machine.wait_for_text("Hardware Monitor")
    machine.press("f7")
    machine.wait_for_text("Boot Priority")
    machine.press("f6")
    machine.wait_for_text("K-Fan Control")
    # Choosing Manual programs the preset's curve, whatever the screen's scale.
    machine.click("CHA1 FAN")
    position = len(machine.log)
    machine.click(machine.wait_for_text("Manual", region=scaled_box(screen, 280, 550, 744, 70)))
    machine.wait_for_text("PWM")
    preset = chip_writes_since(machine, position)
    assert preset[(0, 0x6A)] == PRESET_UPPER_TEMPERATURE and preset[(0, 0x6B)] == PRESET_LOWER_DUTY
    # The shown fan's tab stays marked while the focus is on its profiles.
    tab, other = machine.wait_for_text("CHA1 FAN"), machine.wait_for_text("CHA2 FAN")
    assert machine.screen().color(tab.x - 4, tab.center[1]) != machine.screen().color(tab.x - 4, other.center[1])
    chart = scaled_box(screen, 300, 230, 560, 300)
    away = scaled(screen, 1000, 740)
    buttons = (0, screen[1] * 600 // 768, *screen)
    machine.move(away)
    original = machine.settle().crop(chart)

    # The middle point, dragged right past the upper one and down past the lower one, stops five degrees before
    # the upper point, and no lower than the curve's first point.
    middle, far = scaled(screen, 558, 377), scaled(screen, 900, 560)
    machine.drag(middle, far)
    machine.move(away)
    dragged = machine.settle().crop(chart)
    assert dragged.changed_pixels(original) > 0
    machine.click(machine.wait_for_text("Undo", region=buttons))
    machine.move(away)
    undone = machine.settle().crop(chart)
    assert undone.changed_pixels(original) * 4 < dragged.changed_pixels(original)

    machine.drag(middle, far)
    position = len(machine.log)
    machine.click(machine.wait_for_text("Apply", region=buttons))
    applied = chip_writes_since(machine, position)
    upper, lower_duty = applied[(0, 0x6A)], applied[(0, 0x6B)]
    assert upper == PRESET_UPPER_TEMPERATURE and applied[(2, 0x20)] == upper - 5
    assert lower_duty <= PRESET_LOWER_DUTY
    machine.move(away)
    curve = machine.settle().crop(chart)
    keep_screen(machine, "fan-page", size)

    # The fan follows at once: the curve is level at the lower duty up to the middle point.
    machine.click("Exit (ESC)")
    machine.wait_for_text(f"{CHASSIS1_TOP_SPEED * lower_duty // 255} RPM")
    machine.press("f10")
    machine.wait_for_text("Save")
    machine.press("enter")
    machine.wait_for_reset()
    fan = machine.variable("KFan")
    assert (fan[UPPER_TEMPERATURE], fan[MIDDLE_TEMPERATURE]) == (upper, upper - 5)
    assert fan[LOWER_DUTY] == fan[MIDDLE_DUTY] == int(lower_duty * 100 / 255 + 0.5)

    machine.enter_setup()
    machine.press("f6")
    machine.wait_for_text("K-Fan Control")
    machine.click("CHA1 FAN")
    machine.move(away)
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
