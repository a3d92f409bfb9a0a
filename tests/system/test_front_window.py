"""The front window: the one road to it is the Exit tab's question; its tiles reorder, and each opens its page."""

from harness import Drive, loader, variables

WAIT = variables.timeout(variables.WAIT_FOR_A_KEY)
# The round back arrow of the boot bar and the boot menu panel, in the middle of its place.
BACK = (40 + 24, 80 + 24)


def open_front_window(machine):
    machine.click("Exit")
    machine.click(machine.wait_for_text("Go to the Front Page"))
    machine.wait_for_text("Quit without saving?")
    machine.press("enter")
    machine.wait_for_text("Drag a tile to arrange the start page")


def back_to_the_tiles(machine):
    machine.click(BACK)
    machine.wait_for_text("Save configuration and exit?")
    machine.press("enter")
    machine.wait_for_text("Drag a tile to arrange the start page")


def exit_before_setup(screen):
    exit_tile, setup_tile = screen.find("Exit"), screen.find("Setup")
    return exit_tile and setup_tile and exit_tile.x < setup_tile.x


def test_the_tiles_reorder_open_the_boot_bar_and_menu_and_start_the_shell(boot):
    disk = Drive({"EFI/BOOT/BOOTX64.EFI": loader("report_boot")}, bus="sata")
    machine = boot(variables=[WAIT], drives=[disk])
    machine.enter_setup()
    open_front_window(machine)

    # The Exit tile, dragged onto the Setup tile, takes its place.
    machine.drag(machine.wait_for_text("Exit"), machine.wait_for_text("Setup"))
    machine.move((900, 700))
    machine.wait_for_screen(exit_before_setup, "the Exit tile before the Setup tile")

    machine.click("Boot Priority")
    machine.wait_for_text("Boot Order")
    machine.wait_for_text("QEMU HARDDISK")
    back_to_the_tiles(machine)
    machine.click("Boot Menu")
    machine.wait_for_text("BBS Menu")
    machine.wait_for_text("QEMU HARDDISK")
    back_to_the_tiles(machine)
    assert exit_before_setup(machine.settle())

    machine.click("UEFI Shell")
    machine.wait_for_text("Shell>")
    machine.type("exit")
    machine.press("enter")
    machine.wait_for_text("Drag a tile to arrange the start page")
