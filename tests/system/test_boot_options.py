"""Which loaders start, and in which order."""

import re
import struct

from harness import Drive, device_paths, loader, variables
from image.variable_store import Variable

LEGACY = variables.LEGACY_DEV_ORDER
RUN_IS_OVER = "POST: entering setup"


def disk_with_loader():
    return Drive({"EFI/os/loader.efi": loader("report_boot")}, bus="sata")


def option(number, disk, data=b"", **arguments):
    return variables.boot_option(number, f"OS {number}", device_paths.file_on(disk, "EFI/os/loader.efi"), data,
                                 **arguments)


def run(machine, pattern=r"Loader: (Boot.*\])"):
    """What the loaders logged until setup was asked for."""
    machine.wait_for_log(RUN_IS_OVER)
    return re.findall(pattern, machine.log.split(RUN_IS_OVER)[0])


def stored_order(machine):
    return variables.parse_order(machine.variable("BootOrder"))


def test_boot_next_goes_first_and_an_inactive_option_never(boot):
    disk = disk_with_loader()
    machine = boot(drives=[disk], variables=[
        variables.timeout(0), variables.boot_next(0xB), variables.boot_order(0xA, 0xC, 0xD),
        option(0xA, disk, b"root=a"), option(0xB, disk, b"once"), option(0xC, disk, attributes=0), option(0xD, disk)])

    # B is active too, so it joins the order behind the options that were listed.
    assert run(machine) == ["Boot000B [once]", "Boot000A [root=a]", "Boot000D []", "Boot000B [once]"]
    assert stored_order(machine) == [0xA, 0xD, 0xB, 0xC]
    assert machine.variable("BootNext") is None


def test_a_damaged_order_is_repaired_and_the_machine_boots(boot):
    disk = disk_with_loader()
    truncated = Variable("Boot0001", option(1, disk).data[:30])
    on_a_missing_disk = option(4, disk_with_loader())
    machine = boot(drives=[disk], variables=[variables.timeout(0), variables.boot_order(1, 9, 4, 2, 2), truncated,
                                             option(2, disk), option(3, disk), on_a_missing_disk])

    assert run(machine) == ["Boot0002 []", "Boot0003 []"]
    assert stored_order(machine) == [4, 2, 3]


def test_a_stick_boots_by_its_usb_class_and_by_its_own_path(boot):
    def usb_class(number, vendor):
        node = device_paths.node(3, 15, struct.pack("<HHBBB", vendor, 0xFFFF, 0xFF, 0xFF, 0xFF))
        return variables.boot_option(number, "USB", node + device_paths.END)

    stick = Drive({"EFI/BOOT/BOOTX64.EFI": loader("report_boot")}, partitioned=True)
    machine = boot(drives=[stick], variables=[variables.timeout(0), variables.boot_order(7, 8),
                                              usb_class(7, vendor=0x1234), usb_class(8, vendor=0xFFFF)])

    assert run(machine) == ["Boot0008 []", "Boot0000 []"]
    assert re.search(r'Booting Boot0000 "UEFI: .* \(32MB\) "', machine.log)


def test_legacy_groups_get_their_priorities_and_boot(boot):
    floppy, disks, discs = 1, 2, 3

    def legacy_option(number, device_type):
        node = device_paths.node(5, 1, struct.pack("<HHB", device_type, 0, 0))
        return variables.boot_option(number, "Legacy", node + device_paths.END)

    def group(device_type, *slots):
        return struct.pack(f"<IH{len(slots)}H", device_type, 2 + 2 * len(slots), *slots)

    machine = boot(drivers=["legacy_bios"], variables=[
        variables.timeout(0), variables.boot_order(3, 1, 2),
        legacy_option(1, floppy), legacy_option(2, disks), legacy_option(3, discs),
        Variable("LegacyDevOrder", group(disks, 0xFF02, 3, 1) + group(discs, 4), LEGACY)])

    # The BIOS is called once for each device of a group.
    assert run(machine, r"Legacy BIOS: booting (.*)\.") == ["[Disc][Disk C][Disk A]"] + ["[Disk C][Disk A]"] * 3
    assert stored_order(machine) == [3, 2]
    assert machine.variable("LegacyDevOrder") == group(discs, 4) + group(disks, 3, 1, 0xFF02)


def test_the_built_in_shell_starts_and_takes_keys(boot):
    machine = boot(drives=[Drive({"EFI/BOOT/BOOTX64.EFI": loader("start_shell")})], variables=[variables.timeout(0)])
    machine.wait_for_text("Shell>")
    machine.type("exit")
    machine.press("enter")
    machine.wait_for_log("The shell returned: Success")
