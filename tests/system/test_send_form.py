"""Another driver shows its own form through the Form Browser2 protocol, and works its values from its callback."""

import re

from harness import Drive, loader, variables

VISITS = 20


def leave(machine):
    machine.press("esc")
    machine.wait_for_text("Quit without saving?")
    machine.press("enter")


def test_a_drivers_form_is_shown_twenty_times_read_and_changed_and_taken_away_while_shown(boot):
    machine = boot(drives=[Drive({"EFI/BOOT/BOOTX64.EFI": loader("send_form_probe")})],
                   variables=[variables.timeout(0)])
    machine.wait_for_log("Probe: forms Success")

    # The first visit changes the level; the callback reads the browser's copy, is refused a form of its
    # own while setup runs, and sets the echo through the browser.
    level = machine.wait_for_text("Probe Level")
    machine.click(machine.wait_for_text("7", region=(500, level.y - 4, 320, level.height + 8)))
    machine.press("backspace")
    machine.type("9")
    machine.press("enter")
    machine.wait_for_text("SendForm Unsupported")
    machine.press("enter")
    assert machine.wait_for_log(re.compile(r"Probe: read (\S*)")).group(1).startswith("OFFSET=0&WIDTH=4&VALUE=")
    machine.wait_for_log("Probe: nested Unsupported")
    machine.wait_for_log("Probe: echo Success")
    echo = machine.wait_for_text("Probe Echo")
    machine.wait_for_text("10", region=(500, echo.y - 4, 320, echo.height + 8))
    leave(machine)
    machine.wait_for_log("Probe: visit 1 Success")

    for visit in range(2, VISITS):
        machine.wait_for_text("Probe Level")
        leave(machine)
        machine.wait_for_log(f"Probe: visit {visit} Success")

    # The last visit: the driver takes its forms away while they are on the screen.
    machine.click(machine.wait_for_text("Probe Leave"))
    machine.press("enter")
    machine.wait_for_log("Probe: leaving Success")
    machine.wait_for_text_gone("Probe Level")
    leave(machine)
    machine.wait_for_log(f"Probe: visit {VISITS} Success")
