"""The QEMU command line of the reference board."""

from dataclasses import dataclass
from pathlib import Path

DEFAULT_SCREEN = (1024, 768)
DEBUG_PORT = 0x402
EXCEPTION_PORT = 0x3F8  # Where the platform describes a processor exception, expecting a serial port.


def _escape(path):
    return str(path).replace(",", ",,")


def board(code, variables, log, screen=DEFAULT_SCREEN, code_read_only=False):
    """The bare board: its two flash chips, a display, a USB controller, and the debug port written to `log`."""
    width, height = screen
    return [
        "qemu-system-x86_64", "-machine", "q35", "-accel", "tcg", "-m", "512", "-nodefaults",
        "-drive", f"if=pflash,format=raw,file={_escape(code)},readonly={'on' if code_read_only else 'off'}",
        "-drive", f"if=pflash,format=raw,file={_escape(variables)}",
        "-device", f"VGA,edid=on,xres={width},yres={height}",
        "-device", "qemu-xhci,p2=8,p3=8",
        "-device", "virtio-rng-pci",
        "-chardev", f"file,id=log,mux=on,path={_escape(log)}",
        "-device", f"isa-debugcon,iobase={DEBUG_PORT:#x},chardev=log",
        "-device", f"isa-debugcon,iobase={EXCEPTION_PORT:#x},chardev=log",
    ]


def pointer(kind="tablet"):
    """A USB "tablet" (absolute) or "mouse" (relative)."""
    return ["-device", f"usb-{kind},id=pointer"]


# Debian's ipxe-qemu: the option ROMs that QEMU gives its network cards, named for the card.
IPXE_ROMS = Path("/usr/lib/ipxe/qemu")


@dataclass(frozen=True)
class NetworkCard:
    """A network adapter: QEMU's model, the file of its option ROM ("" for none) and its MAC address."""
    model: str = "virtio-net-pci"
    rom: str = ""
    mac: str = ""

    def device(self, backend_id):
        options = [self.model, f"netdev={backend_id}", f"romfile={_escape(self.rom)}"]
        return ",".join(options + [f"mac={self.mac}"] * bool(self.mac))


def ipxe_card(model, rom_name, mac):
    """A card that carries the iPXE ROM of Debian's ipxe-qemu, such as ipxe_card("e1000", "efi-e1000.rom", ...)."""
    return NetworkCard(model, str(IPXE_ROMS / rom_name), mac)


def network(backend="user,restrict=on", card=NetworkCard(), backend_id="net"):
    """A network adapter. The default backend offers DHCP and leads nowhere; the default card has no ROM."""
    return ["-netdev", f"{backend},id={backend_id}", "-device", card.device(backend_id)]


def drive(path, index, bus, read_only=False, model=None, image_format="raw"):
    """A drive on the "sata", "usb", "nvme" or "virtio" bus. Each drive of a machine needs an index of its own."""
    device = {
        "sata": f"ide-hd,bus=ide.{index}" + (f",model={model}" if model else ""),
        "usb": "usb-storage,removable=on",
        "nvme": f"nvme,serial={index}",
        "virtio": "virtio-blk-pci",
    }[bus]
    backend = f"if=none,id=drive{index},format={image_format},file={_escape(path)}"
    return ["-drive", backend + (",readonly=on" if read_only else ""), "-device", f"{device},drive=drive{index}"]
