"""Add-in cards: the drivers of their option ROMs start, and the forms that those drivers publish work in setup."""

from harness import IPXE_CARDS, variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
DRIVERS = {"e1000": "82540em", "virtio-net-pci": "virtio-net"}


def value_of(machine, prompt):
    """The place of the value on the row of `prompt`."""
    row = machine.wait_for_text(prompt)
    return (500, row.y - 6, 320, row.height + 12)


def open_card_page(machine, card):
    machine.click("Advanced")
    machine.press("end")
    machine.click(machine.wait_for_text(f"iPXE ({card.mac})"))
    machine.wait_for_text("Device")


def test_each_cards_rom_driver_starts_and_its_page_shows_what_the_driver_says(boot):
    machine = boot(variables=[WAIT, variables.network_stack()], cards=IPXE_CARDS)
    assert machine.wait_for_log("Boot manager: the held-back image")
    machine.enter_setup()
    for card in IPXE_CARDS:
        open_card_page(machine, card)
        machine.wait_for_text("iPXE", region=value_of(machine, "Name"))
        machine.wait_for_text("1.0.0", region=value_of(machine, "Version"))
        machine.wait_for_text(DRIVERS[card.model], region=value_of(machine, "Driver"))
        machine.wait_for_text("0000:00:", region=value_of(machine, "Device"))
        machine.press("esc")
        machine.wait_for_text("RAM Disk Configuration")


def test_with_the_network_stack_off_the_cards_stay_unconnected(boot):
    machine = boot(variables=[WAIT, variables.network_stack(False)], cards=IPXE_CARDS)
    machine.enter_setup()
    machine.click("Advanced")
    machine.press("end")
    machine.wait_for_text("iSCSI Configuration")
    assert not machine.screen().find("iPXE")
    assert machine.log.count("Boot manager: the held-back image") == len(IPXE_CARDS)
