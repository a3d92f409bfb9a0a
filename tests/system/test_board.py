"""The reference board's own drivers."""

from harness import demo_disk


def test_smoke_grub_starts_from_the_demo_disk_and_takes_keys(boot):
    machine = boot(drives=[demo_disk()])
    machine.wait_for_text("Foyer has booted this disk")
    machine.press("down", "up", "enter")
    machine.wait_for_text("An operating system would start here")
