"""The boot options in setup: their order rows, their deletion, and the boot menu of F8."""

import struct

from harness import Drive, device_paths, loader, variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)


def disk_with_loader():
    return Drive({"EFI/os/loader.efi": loader("report_boot")}, bus="sata")


def option(number, disk):
    return variables.boot_option(number, f"OS {number}", device_paths.file_on(disk, "EFI/os/loader.efi"))


def machine_with_three_options(boot):
    disk = disk_with_loader()
    return boot(drives=[disk], variables=[WAIT, variables.boot_order(1, 2, 3), *(option(n, disk) for n in (1, 2, 3))])


def stored_order(machine):
    return variables.parse_order(machine.variable("BootOrder"))


def attributes(machine, number):
    return struct.unpack_from("<I", machine.variable(f"Boot{number:04X}"))[0]


def save_and_reset(machine):
    machine.press("f10")
    machine.wait_for_text("Save & reset")
    machine.press("enter")
    machine.wait_for_reset()


def choose(machine, value, choice):
    """Opens the drop-down that shows `value` and picks `choice`, the lowest of that name in its list."""
    field = machine.wait_for_text(value)
    machine.click(field)
    below = (0, field.y + field.height, *machine.screen().size)
    machine.wait_for_text(choice, region=below)
    machine.click(machine.screen().find_all(choice, region=below)[-1])
    return field


def test_a_boot_row_set_to_disabled_goes_last_and_its_option_is_switched_off(boot):
    machine = machine_with_three_options(boot)
    machine.enter_setup()
    machine.click("Boot")
    machine.wait_for_text("Boot Option Priorities")
    first = choose(machine, "OS 1", "Disabled")
    machine.wait_for_text("OS 2", region=(first.x, first.y - 2, 300, first.height + 4))
    machine.wait_for_text("Disabled", region=(first.x, first.y, 300, 3 * first.height + 40))
    save_and_reset(machine)

    order = stored_order(machine)
    assert order[:2] == [2, 3] and order[-1] == 1
    assert attributes(machine, 1) & variables.LOAD_OPTION_ACTIVE == 0
    assert attributes(machine, 2) & variables.LOAD_OPTION_ACTIVE


def test_a_deleted_option_of_an_operating_system_stays_gone(boot):
    machine = machine_with_three_options(boot)
    machine.enter_setup()
    machine.click("Boot")
    machine.click("Delete Boot Option")
    choose(machine, "Select one to delete", "OS 2")
    machine.wait_for_text("Boot Option Deleted Successfully")
    machine.press("enter")
    machine.wait_for_text_gone("Boot Option Deleted Successfully")
    save_and_reset(machine)
    # POST has gone through the boot manager again, which keeps only the options of devices that are present.
    machine.wait_for_log("Boot manager: starting POST")
    assert machine.variable("Boot0002") is None
    assert 2 not in stored_order(machine)
    assert stored_order(machine)[:2] == [1, 3]


def test_f8_at_post_boots_the_device_chosen(boot):
    machine = machine_with_three_options(boot)
    machine.press_at_post("f8")
    machine.click(machine.wait_for_text("OS 3"))
    machine.wait_for_log("Loader: Boot0003")
