"""The driver-health pages, with a driver whose controller needs a repair."""

from harness import probe


def test_a_controller_that_needs_a_repair_is_healthy_once_it_is_activated(boot):
    machine = probe.start(boot, "drivers", "controllers|0", "activate|0", "controllers|0", drivers=["ailing_controller"],
                          network=False)
    lines = probe.report(machine)
    assert probe.rows(lines, "driver") == ["Ailing Storage Driver     Repair Required"]
    assert probe.rows(lines, "controller") == ["Ailing Controller     Repair Required", "Ailing Controller     Healthy"]
