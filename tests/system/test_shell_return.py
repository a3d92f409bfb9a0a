"""Setup after the built-in shell has returned: it shows again and takes every key, also after the shell has
disconnected and connected every device, so that the display, keyboard and pointer are new ones."""

import time

from harness import variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
# As fast as a person types, and no faster than setup reads one key after another.
KEY_GAP_SECONDS = 0.3
AWAY = (1000, 740)


def launch_shell(machine):
    machine.move(AWAY)
    machine.click(machine.wait_for_text("Launch EFI Shell"))
    machine.wait_for_text("Shell>")


def three_rows_up_at_once(machine):
    """From the shell's row, each key sent without waiting for the last to show."""
    for _ in range(3):
        machine.send_key("up")
        time.sleep(KEY_GAP_SECONDS)
    machine.wait_for_text("Go back to the saved settings and stay in setup.")


def test_setup_comes_back_from_the_shell_whole_even_after_it_reconnected_every_device(boot):
    machine = boot(variables=[WAIT])
    machine.enter_setup()
    machine.click("Exit")

    launch_shell(machine)
    machine.type("exit")
    machine.press("enter", settle=False)
    machine.wait_for_text("Go to the Front Page")
    three_rows_up_at_once(machine)

    launch_shell(machine)
    machine.type("disconnect -r")
    machine.press("enter")
    machine.wait_for_log("Pointer: device removed")
    # The shell connects the consoles again and starts afresh; a key sent before the new keyboard listens is lost.
    machine.wait_for_text_gone("disconnect")
    machine.wait_for_text("Shell>")
    machine.type("connect -r")
    machine.press("enter")
    machine.wait_for_text("Result Success")
    machine.type("exit")
    machine.press("enter", settle=False)
    machine.wait_for_text("Go to the Front Page")
    machine.wait_for_log("Foyer: the display is another device now")
    three_rows_up_at_once(machine)
    machine.click("Main")
    machine.wait_for_text("BIOS Information")
