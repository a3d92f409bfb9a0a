"""Boots the real firmware in QEMU and uses it as a person does. README.md is the guide."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))

from image.variable_store import GLOBAL_VARIABLE, Variable  # noqa: E402

from . import device_paths, variables  # noqa: E402
from .drives import Drive, demo_disk  # noqa: E402
from .firmware import Firmware, built_file, loader  # noqa: E402
from emulator.command_line import NetworkCard  # noqa: E402
from .machine import IPXE_CARDS, Machine, MachineError  # noqa: E402

__all__ = ["GLOBAL_VARIABLE", "IPXE_CARDS", "Drive", "Firmware", "Machine", "MachineError", "NetworkCard", "Variable",
           "built_file", "demo_disk", "device_paths", "loader", "variables"]
