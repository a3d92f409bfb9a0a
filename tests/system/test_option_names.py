"""The names that setup and the boot menu give the boot options on disks."""

from harness import Drive, device_paths, probe, variables

# A second SATA controller, in the PCI slot where the board's processor has one of its own. Its port 1 can be wired to
# the M.2 slot.
SLOT_CONTROLLER = ["-device", "ahci,id=slot,addr=0x11"]


class SlotDisk(Drive):
    """A disk on a port of that controller."""

    def __init__(self, port, model):
        super().__init__({"os.efi": b"MZ"}, "sata", model=model)
        self._port = port

    def attach(self, folder, index):
        return [argument.replace(f"bus=ide.{index}", f"bus=slot.{self._port}")
                for argument in super().attach(folder, index)]


def test_an_option_on_a_disk_names_its_connector_and_model(boot):
    disks = {"Front": Drive({"os.efi": b"MZ"}, "sata", model="Front Disk"), "Slot": SlotDisk(0, "Slot Disk"),
             "M2": SlotDisk(1, "Stick Disk")}
    options = [variables.boot_option(5 + i, name, device_paths.file_on(disk, "os.efi"), attributes=0)
               for i, (name, disk) in enumerate(disks.items())]
    machine = probe.start(boot, "boot-names", drives=list(disks.values()), qemu=SLOT_CONTROLLER, network=False,
                          more_variables=[*options, variables.boot_order(5, 6, 7)])
    names = probe.rows(probe.report(machine), "boot")
    assert names[:3] == ["Boot0005|Front (Front Disk)", "Boot0006|Slot (SATA6G_5: Slot Disk)",
                         "Boot0007|M2 (M.2: Stick Disk)"]


def test_the_boot_page_of_setup_names_each_option_by_its_connector_and_model(boot):
    disks = {"Front": Drive({"os.efi": b"MZ"}, "sata", model="Front Disk"), "Slot": SlotDisk(0, "Slot Disk"),
             "M2": SlotDisk(1, "Stick Disk")}
    options = [variables.boot_option(5 + i, name, device_paths.file_on(disk, "os.efi"))
               for i, (name, disk) in enumerate(disks.items())]
    machine = boot(variables=[variables.timeout(variables.WAIT_FOR_A_KEY), *options, variables.boot_order(5, 6, 7)],
                   drives=list(disks.values()), qemu=SLOT_CONTROLLER)
    machine.enter_setup()
    machine.click(machine.wait_for_text("Boot", region=(0, 80, 837, 25)))
    machine.move((1000, 600))
    # Once in the order and once among the options to start at once.
    for name in ("Front (Front Disk)", "Slot (SATA6G_5: Slot Disk)", "M2 (M.2: Stick Disk)"):
        machine.wait_for_text(name)
        assert len(machine.screen().find_all(name, one_size=True)) == 2, name
