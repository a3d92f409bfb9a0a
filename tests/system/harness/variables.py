"""The variables that tests often start a machine with, or look at afterwards."""

import struct
import uuid
from dataclasses import dataclass

from image.variable_store import BOOT_SERVICE_ACCESS, NON_VOLATILE, Variable

SETUP = uuid.UUID("ec87d643-eba4-4bb5-a1e5-3f3e36b20da9")
PASSWORDS = uuid.UUID("c811fa38-42c8-4579-a9bb-60e94eddfb34")
BOARD_ITEMS = uuid.UUID("0024fd50-3bc1-436c-bddd-2c92515c1285")
NETWORK_STACK = uuid.UUID("d1405d16-7afc-4695-bb12-41459d3695a2")
ENTER_UPDATE = uuid.UUID("96569704-fcf8-4d11-9972-95c0e1ff65b7")
LEGACY_DEV_ORDER = uuid.UUID("a56074db-65fe-45f7-bd21-2d2bdd8e9652")
WAIT_FOR_A_KEY = 0xFFFF
LOAD_OPTION_ACTIVE = 1


def timeout(seconds):
    return Variable("Timeout", struct.pack("<H", seconds))


def setup_request():
    """What an operating system leaves behind to have the next boot open setup."""
    return Variable("OsIndications", struct.pack("<Q", 1))


def passwords(user=b"", administrator=b"", logo_mode=2):
    """The password variable, from passwords in their stored form. Logo mode 0 gives the text POST screen."""
    data = user.ljust(40, b"\0") + administrator.ljust(40, b"\0") + bytes([logo_mode])
    return Variable("ZELVRXSetup", data, PASSWORDS, NON_VOLATILE | BOOT_SERVICE_ACCESS)


def network_stack(on=True):
    """The switch of the platform's network stack, which is off on a new board."""
    return Variable("NetworkStackVar", bytes([int(on)]).ljust(8, b"\0"), NETWORK_STACK)


def update_request():
    """Has the next boot open the BIOS update tool."""
    return Variable("EnterKzUpdate", b"\x01", ENTER_UPDATE, NON_VOLATILE | BOOT_SERVICE_ACCESS)


def boot_order(*numbers):
    return Variable("BootOrder", struct.pack(f"<{len(numbers)}H", *numbers))


def boot_next(number):
    return Variable("BootNext", struct.pack("<H", number))


def boot_option(number, name, path, data=b"", attributes=LOAD_OPTION_ACTIVE):
    option = struct.pack("<IH", attributes, len(path)) + (name + "\0").encode("utf-16-le") + path + data
    return Variable(f"Boot{number:04X}", option)


def parse_order(data):
    return [number for (number,) in struct.iter_unpack("<H", data or b"")]


@dataclass(frozen=True)
class LoadOption:
    number: int
    attributes: int
    name: str
    path: bytes
    data: bytes

    @classmethod
    def parse(cls, number, option):
        attributes, path_size = struct.unpack_from("<IH", option)
        name_end = next(i for i in range(6, len(option), 2) if option[i : i + 2] == b"\0\0")
        path_start = name_end + 2
        return cls(number, attributes, option[6:name_end].decode("utf-16-le"),
                   option[path_start : path_start + path_size], option[path_start + path_size :])

    @property
    def active(self):
        return bool(self.attributes & LOAD_OPTION_ACTIVE)
