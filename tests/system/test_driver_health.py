"""The driver-health pages, with a driver whose controller needs a repair."""

from harness import probe, variables

TABS = (0, 80, 837, 25)  # the tab bar of the Advanced frame


def test_a_controller_that_needs_a_repair_is_healthy_once_it_is_activated(boot):
    machine = probe.start(boot, "drivers", "controllers|0", "activate|0", "controllers|0",
                          drivers=["ailing_controller"], network=False)
    lines = probe.report(machine)
    assert probe.rows(lines, "driver") == ["Ailing Storage Driver     Repair Required"]
    assert probe.rows(lines, "controller") == ["Ailing Controller     Repair Required", "Ailing Controller     Healthy"]


def test_the_setup_pages_list_the_driver_and_enter_repairs_its_controller(boot):
    machine = boot(variables=[variables.timeout(variables.WAIT_FOR_A_KEY)], drivers=["ailing_controller"])
    machine.enter_setup()
    machine.click(machine.wait_for_text("Advanced", region=TABS))
    machine.click(machine.wait_for_text("Driver Health"))
    machine.click(machine.wait_for_text("Ailing Storage Driver"))
    machine.wait_for_text("Advanced\\Driver Health")
    machine.move((1000, 600))
    row = machine.wait_for_text("Ailing Controller")
    line = (row.x, row.y - row.height, 800, 3 * row.height)
    machine.click(machine.wait_for_text("Repair Required", region=line))
    machine.move((1000, 600))
    machine.wait_for_text("Healthy", region=line)
