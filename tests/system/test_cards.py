"""Add-in cards: the drivers of their option ROMs start, and the forms that those drivers publish work in setup."""

from harness import IPXE_CARDS, variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
DRIVERS = {"e1000": "82540em", "virtio-net-pci": "virtio-net"}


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
        machine.wait_for_text("iPXE", region=machine.value_box("Name"))
        machine.wait_for_text("1.0.0", region=machine.value_box("Version"))
        machine.wait_for_text(DRIVERS[card.model], region=machine.value_box("Driver"))
        machine.wait_for_text("0000:00:", region=machine.value_box("Device"))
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


def test_a_cards_string_questions_are_edited_and_reviewed_and_its_refusal_to_keep_them_is_told(boot):
    # iPXE on these cards has nowhere to keep its settings, and says so to every read and write.
    machine = boot(variables=[WAIT, variables.network_stack()], cards=IPXE_CARDS[:1])
    machine.enter_setup()
    open_card_page(machine, IPXE_CARDS[0])
    box = machine.value_box("MTU")
    machine.click(box)
    machine.type("1400")
    machine.press("enter")
    machine.wait_for_text("1400", region=box)
    machine.press("down", "enter")
    machine.type("10.0.2.2")
    machine.press("enter")
    machine.wait_for_text("10.0.2.2", region=machine.value_box("Default gateway"))

    machine.press("f10")
    machine.wait_for_text("MTU []->[1400]")
    machine.wait_for_text("Default gateway []->[10.0.2.2]")
    machine.press("enter")
    machine.wait_for_text("Not all settings could be saved (mtu: Unsupported).")
