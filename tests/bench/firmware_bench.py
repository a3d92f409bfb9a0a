"""The budgets that only the firmware can show: it boots the image in QEMU and reads the figures that setup
writes to the debug log, on lines that start with "Figures:"."""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "system"))

from harness import Drive, loader, variables  # noqa: E402
from harness.firmware import BUILD  # noqa: E402
from harness.machine import Machine  # noqa: E402
from image.code_image import LZMA_PRESETS, compress  # noqa: E402

KIB, MIB, MB = 1024, 1024 * 1024, 1000 * 1000
# Each a tab of setup, so that the peak counts more than the first page.
TABS = 5
# The first visit of another driver's forms fills caches that later ones reuse, so growth is taken after it.
VISITS = 6

FIRST_PAGE = re.compile(r"Figures: from the setup key to the first page (\d+) ticks, one full-screen Blt (\d+) ticks")
HEAP = re.compile(r"Figures: setup's heap peak (\d+) bytes, (\d+) bytes held after it")
STACK = re.compile(r"Figures: setup's stack peak (\d+) KiB of (\d+) KiB")
# Foyer's own files: the driver with its strings, the fonts and pictures of setup, and the console's font.
OWN_FILES = ("firmware/foyer.ffs", "uefi/board/resource_*.ffs", "uefi/board/console_glyphs.ffs")


def report(what, figure, budget, unit):
    """As the host's benchmarks print theirs."""
    print(f"  {what:<48} {figure:10.2f}  of {budget:>8g} {unit:<18}{'OVER BUDGET' if figure > budget else ''}")


def leave(machine):
    machine.press("esc")
    machine.wait_for_text("Quit without saving?")
    machine.press("enter")


def setup_from_the_del_key():
    with Machine(variables=[variables.timeout(variables.WAIT_FOR_A_KEY)]) as machine:
        machine.enter_setup()
        ticks, blt = map(int, machine.wait_for_log(FIRST_PAGE).groups())
        for _ in range(TABS):
            machine.press("right")
        leave(machine)
        peak = int(machine.wait_for_log(HEAP).group(1))
        stack, platform_stack = map(int, machine.wait_for_log(STACK).groups())
    report("Del until the first page is complete", ticks / blt, 250, "full-screen Blts")
    report("peak pool memory in setup", peak / MIB, 64, "MiB")
    report(f"peak stack (of the platform's {platform_stack} KiB)", stack, 64, "KiB")


def visits_of_another_drivers_forms():
    machine = Machine(drives=[Drive({"EFI/BOOT/BOOTX64.EFI": loader("send_form_probe")})],
                      variables=[variables.timeout(0)])
    with machine:
        machine.wait_for_log("Probe: forms Success")
        held = []
        for visit in range(1, VISITS + 1):
            machine.wait_for_text("Probe Level")
            leave(machine)
            held.append(int(machine.wait_for_log(HEAP).group(2)))
            machine.wait_for_log(f"Probe: visit {visit} ")
    report("growth per visit to setup", (held[-1] - held[0]) / (len(held) - 1) / KIB, 64, "KiB")


def compressed_size():
    files = sorted(path for pattern in OWN_FILES for path in BUILD.glob(pattern))
    packed = compress(b"".join(path.read_bytes() for path in files), LZMA_PRESETS[0])
    report("driver, fonts, pictures and strings, compressed", len(packed) / MB, 0.8, "MB")


def main():
    print("The firmware, in QEMU")
    sys.stdout.flush()
    compressed_size()
    setup_from_the_del_key()
    visits_of_another_drivers_forms()


if __name__ == "__main__":
    main()
