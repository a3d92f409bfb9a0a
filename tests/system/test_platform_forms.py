"""The platform's own drivers' form sets, worked as their authors expect: values that only the browser keeps,
stores that their drivers know by another name, forms that their drivers update while they are shown, and
messages that the drivers write on the console."""

import re

from harness import probe, variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
TABS = (0, 80, 837, 25)  # the tab bar of the Advanced frame


def start(boot, **arguments):
    more = arguments.pop("more_variables", [])
    machine = boot(variables=[WAIT, variables.network_stack(), *more], network=True, **arguments)
    machine.enter_setup()
    machine.click(machine.wait_for_text("Advanced", region=TABS))
    machine.settle()
    return machine


def open_form_set(machine, title):
    machine.press("end")
    machine.click(machine.wait_for_text(title))
    machine.settle()


def value_of(machine, prompt):
    """The place of the value on the row of `prompt`."""
    row = machine.wait_for_text(prompt)
    return (500, row.y - 6, 320, row.height + 12)


def middle(box):
    return (box[0] + box[2] // 2, box[1] + box[3] // 2)


def type_into(machine, prompt, text, erase=0):
    box = value_of(machine, prompt)
    machine.click(middle(box))
    if erase:
        machine.press(*["backspace"] * erase)
    machine.type(text)
    machine.press("enter")
    return box


def choose(machine, prompt, shown, wanted):
    machine.click(machine.wait_for_text(shown, region=value_of(machine, prompt)))
    machine.click(machine.wait_for_text(wanted))
    machine.wait_for_text(wanted, region=value_of(machine, prompt))


def back_to_advanced(machine):
    """From the page behind a driver's top page."""
    machine.press("esc")
    machine.move((1000, 600))
    machine.wait_for_text("Enter Configuration Menu")
    machine.press("esc")
    machine.settle()


def save_and_reset(machine):
    machine.press("f10")
    machine.wait_for_text("Save & reset")
    machine.press("enter")
    machine.wait_for_reset()


def test_a_ram_disk_comes_out_at_the_typed_size_and_its_updated_page_goes_back(boot):
    machine = start(boot, more_variables=[probe.script("list")], drives=[probe.stick()])
    open_form_set(machine, "RAM Disk Configuration")
    machine.click(machine.wait_for_text("Create raw"))
    machine.wait_for_text("1000", region=value_of(machine, "Size (Hex)"))
    box = type_into(machine, "Size (Hex)", "400000", erase=4)
    machine.wait_for_text("400000", region=box)
    machine.click(machine.wait_for_text("Create & Exit"))
    machine.wait_for_text("RAM Disk 0:")
    # The driver has replaced its forms; the page still goes back to the one that lists it.
    machine.press("esc")
    machine.wait_for_text("Trusted Computing")
    assert not machine.screen().find("Quit without saving?")

    # A second disk, chosen by the box that the driver put on its page, and removed.
    open_form_set(machine, "RAM Disk Configuration")
    machine.click(machine.wait_for_text("Create raw"))
    machine.click(machine.wait_for_text("Create & Exit"))
    machine.click(machine.wait_for_text("On", region=value_of(machine, "RAM Disk 1:")))
    machine.click(machine.wait_for_text("Remove selected RAM disk"))
    machine.move((1000, 600))
    machine.wait_for_text_gone("RAM Disk 1:")
    assert not machine.screen().find("Save error")
    machine.wait_for_text("RAM Disk 0:")
    machine.press("esc")
    machine.wait_for_text("Trusted Computing")

    # Out of setup without saving, on to the probe, which reads the disk's place from the driver's list.
    machine.press("esc")
    machine.wait_for_text("Quit without saving?")
    machine.press("enter")
    disks = [re.search(r"RAM Disk 0: \[0x([0-9A-F]+), 0x([0-9A-F]+)\]", line) for line in probe.report(machine)]
    first, last = next(disk.groups() for disk in disks if disk)
    assert int(last, 16) - int(first, 16) + 1 == 0x400000


def test_secure_boot_keeps_custom_mode_and_tls_opens_its_ca_pages(boot):
    machine = start(boot)
    open_form_set(machine, "Secure Boot Configuration")
    choose(machine, "Secure Boot Mode", "Standard Mode", "Custom Mode")
    machine.click(machine.wait_for_text("Custom Secure Boot Options"))
    machine.click(machine.wait_for_text("KEK Options"))
    machine.click(machine.wait_for_text("Enroll KEK"))
    machine.move((1000, 600))
    machine.wait_for_text("Enroll KEK using File")
    for back_to in ("Delete KEK", "DBX Options", "Secure Boot Mode"):
        machine.press("esc")
        machine.wait_for_text(back_to)
    machine.wait_for_text("Custom Mode", region=value_of(machine, "Secure Boot Mode"))

    machine.press("esc")
    open_form_set(machine, "Tls Auth Configuration")
    machine.click(machine.wait_for_text("Server CA Configuration"))
    machine.wait_for_text("Delete Cert")
    machine.click(machine.wait_for_text("Enroll Cert"))
    machine.move((1000, 600))
    machine.wait_for_text("Enroll Cert Using File")
    machine.wait_for_text("Cert GUID")


def test_the_platforms_preferred_resolution_is_shown_and_kept(boot):
    machine = start(boot)
    open_form_set(machine, "OVMF Platform Configuration")
    machine.wait_for_text("Unset", region=value_of(machine, "Preferred Resolution at Next Boot"))
    choose(machine, "Change Preferred Resolution for Next Boot", "1024x768", "800x600")
    save_and_reset(machine)
    machine.enter_setup()
    machine.click(machine.wait_for_text("Advanced", region=TABS))
    open_form_set(machine, "OVMF Platform Configuration")
    machine.wait_for_text("800x600", region=value_of(machine, "Preferred Resolution at Next Boot"))


def test_iscsi_messages_leave_no_marks_and_an_attempt_is_added_and_kept(boot):
    machine = start(boot)
    open_form_set(machine, "iSCSI Configuration")
    machine.click(machine.wait_for_text("Add an Attempt"))
    # The driver refuses in a message of its own, on the console.
    machine.wait_for_text("please configure iSCSI initiator name first")
    machine.press("enter")
    machine.wait_for_text_gone("please configure iSCSI initiator name first")
    machine.press("esc")

    type_into(machine, "iSCSI Initiator Name", "iqn.2026-12.org.foyer:initiator")
    machine.click(machine.wait_for_text("Add an Attempt"))
    machine.click(machine.wait_for_text("MAC 52:54:00:12:34:56"))
    address = value_of(machine, "Initiator IP Address")
    # The tab bar, and the rows above the one that is edited.
    untouched = [(0, 80, 837, 32), (0, 145, 837, address[1] - 145)]
    machine.move((1000, 600))
    before = [machine.settle().crop(region) for region in untouched]
    type_into(machine, "Initiator IP Address", "999.1.1.1", erase=7)
    machine.wait_for_text("Invalid IP address!")
    machine.press("enter")
    machine.wait_for_text_gone("Invalid IP address!")
    machine.wait_for_text("0.0.0.0", region=address)
    machine.move((1000, 600))
    after = machine.settle()
    assert [after.crop(region).changed_pixels(old) for region, old in zip(untouched, before)] == [0, 0]

    choose(machine, "iSCSI Mode", "Disabled", "Enabled")
    type_into(machine, "Initiator IP Address", "10.0.2.15", erase=7)
    machine.press("end")
    type_into(machine, "Target Name", "iqn.2026-12.org.foyer:disk")
    type_into(machine, "Target Address", "10.0.2.2")
    choose(machine, "Authentication Type", "CHAP", "None")
    machine.press("end")
    machine.click(machine.wait_for_text("Save Changes"))
    machine.wait_for_text("MAC 52:54:00:12:34:56")
    save_and_reset(machine)
    machine.enter_setup()
    machine.click(machine.wait_for_text("Advanced", region=TABS))
    open_form_set(machine, "iSCSI Configuration")
    machine.wait_for_text("Attempt 1")
    machine.wait_for_text("iqn.2026-12.org.foyer:initiator", region=value_of(machine, "iSCSI Initiator Name"))

    # The page of boxes that the driver fills for the attempts it keeps.
    machine.click(machine.wait_for_text("Delete Attempts"))
    machine.click(machine.wait_for_text("On", region=value_of(machine, "Attempt 1")))
    machine.click(machine.wait_for_text("Commit Changes and Exit"))
    machine.move((1000, 600))
    machine.wait_for_text("Change Attempt Order")
    assert not machine.screen().find("Attempt 1")


def test_vlan_http_boot_and_ipv6_settings_are_kept_by_their_drivers(boot):
    machine = start(boot)
    open_form_set(machine, "VLAN Configuration")
    machine.click(machine.wait_for_text("Enter Configuration Menu"))
    type_into(machine, "VLAN ID", "5", erase=1)
    machine.click(machine.wait_for_text("Add VLAN"))
    machine.wait_for_text("Priority:0")
    back_to_advanced(machine)
    open_form_set(machine, "HTTP Boot Configuration")
    type_into(machine, "Boot URI", "http://10.0.2.2/boot.efi")
    machine.press("esc")
    machine.settle()
    open_form_set(machine, "IPv6 Network Configuration")
    machine.click(machine.wait_for_text("Enter Configuration Menu"))
    machine.press("end")
    type_into(machine, "DAD Transmit Count", "2", erase=1)
    # The driver asks the browser that shows its forms to save them and exit, in place of opening the link's
    # form: its form set is saved and left for Advanced, and setup goes on with the other changes.
    machine.click(machine.wait_for_text("Save Changes and Exit"))
    machine.move((1000, 600))
    machine.wait_for_text("VLAN Configuration")
    assert not machine.screen().find("Save configuration and exit?")
    save_and_reset(machine)

    machine.restart()
    # The HTTP Boot driver keeps what it is given as a boot option, and starts its form empty.
    assert any(b"http://10.0.2.2/boot.efi" in option.path for option in machine.boot_options())
    machine.enter_setup()
    machine.click(machine.wait_for_text("Advanced", region=TABS))
    machine.settle()
    open_form_set(machine, "VLAN Configuration")
    machine.click(machine.wait_for_text("Enter Configuration Menu"))
    machine.wait_for_text("Priority:0")
    back_to_advanced(machine)
    open_form_set(machine, "IPv6 Network Configuration")
    machine.click(machine.wait_for_text("Enter Configuration Menu"))
    machine.press("end")
    machine.wait_for_text("2", region=value_of(machine, "DAD Transmit Count"))
