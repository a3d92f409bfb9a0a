"""Loading, changing and saving settings, on the board's forms and on those of the platform's own drivers.

loaders/settings_probe.cpp works the engine in the running firmware, and explains the script's commands.
"""

import re
import uuid

from harness import Drive, loader, variables
from image.variable_store import Variable

PROBE = uuid.UUID("5e77106b-0000-4000-8000-50524f424521")
FAST_BOOT_BYTE = 4


def script(*lines):
    return Variable("ProbeScript", "\n".join(lines).encode(), PROBE)


def start(boot, *lines, stored=()):
    drive = Drive({"EFI/BOOT/BOOTX64.EFI": loader("settings_probe")})
    return boot(variables=[variables.timeout(0), script(*lines), *stored], drives=[drive], network=True)


def report(machine):
    """The probe's lines of this boot."""
    text = machine.wait_for_log(re.compile(r"probe: start: Success.*?probe: done", re.DOTALL)).group()
    return re.findall(r"probe: (.*?)\r?$", text, re.MULTILINE)


def values(lines, prompt):
    return [fields[2] for fields in (line.split("|") for line in lines) if len(fields) == 4 and fields[1] == prompt]


def settings(machine):
    """The stored variables, without those that change at every boot or belong to the test."""
    return {(v.name, v.guid): v.data for v in machine.variable_store() if v.name not in ("MTC", "ProbeScript")}


def test_explore(boot):
    machine = start(boot, "list", "save")
    print("\n".join(report(machine)))
    print(machine.log[-3000:])
    assert 0
