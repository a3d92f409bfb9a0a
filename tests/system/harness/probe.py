"""The settings probe: a loader that works a copy of the engine in the running firmware, by the lines of a script.

loaders/settings_probe.cpp explains the script's commands.
"""

import re
import uuid

from image.variable_store import Variable

from .drives import REMOVABLE_MEDIA_LOADER, Drive
from .firmware import loader
from . import variables

PROBE = uuid.UUID("5e77106b-0000-4000-8000-50524f424521")


def script(*lines):
    return Variable("ProbeScript", "\n".join(lines).encode(), PROBE)


def stick():
    return Drive({REMOVABLE_MEDIA_LOADER: loader("settings_probe")})


def start(boot, *lines, more_variables=(), **arguments):
    """A machine that boots the probe at once, with the network and its stack unless `arguments` say otherwise."""
    arguments.setdefault("network", True)
    stack = [variables.network_stack()] if arguments["network"] else []
    return boot(variables=[variables.timeout(0), script(*lines), *stack, *more_variables],
                drives=[stick(), *arguments.pop("drives", [])], **arguments)


def report(machine):
    """The probe's lines of this boot."""
    text = machine.wait_for_log(re.compile(r"probe: start: Success.*?probe: done", re.DOTALL)).group()
    return re.findall(r"probe: (.*?)\r?$", text, re.MULTILINE)


def values(lines, prompt):
    return [fields[2] for fields in (line.split("|") for line in lines) if len(fields) == 4 and fields[1] == prompt]


def rows(lines, kind):
    """The texts of the lines that begin with `kind|`."""
    return [line.split("|", 1)[1] for line in lines if line.startswith(kind + "|")]
