"""What the Secure Boot page says about the key databases that the machine holds."""

import struct
import uuid

from harness import GLOBAL_VARIABLE, Variable, probe, variables

IMAGE_SECURITY = uuid.UUID("d719b2cb-3d3a-4596-a3bc-dad00e67656f")
X509 = uuid.UUID("a5c059a1-94e4-4aa7-87b5-ab155c2bf072")
SIGNED_KEY = 0x27  # Stored, at boot and at run time, written with a signed time stamp.
PAGE_WIDTH = 800
PROMPTS = ["Platform Key (PK)", "Key Exchange Keys (KEK)", "Authorized Signatures (db)", "Forbidden Signatures (dbx)"]


def key_list(fill, header_size=0):
    """A signature list of one certificate, whose owner and body are `fill` bytes."""
    signature = bytes([fill]) * 16 + bytes([fill]) * 300
    return X509.bytes_le + struct.pack("<III", 28 + len(signature), header_size, len(signature)) + signature


def database(name, *lists):
    guid = IMAGE_SECURITY if name.startswith("db") else GLOBAL_VARIABLE
    return Variable(name, b"".join(lists), guid, SIGNED_KEY)


def factory(name, *lists):
    return Variable(name + "Default", b"".join(lists))


def shown(machine):
    lines = probe.report(machine)
    return [probe.values(lines, prompt) for prompt in PROMPTS]


def test_each_database_is_called_default_custom_or_mixed_and_a_malformed_one_changes_nothing(boot):
    # Without a platform key the machine stays in setup mode, and starts the unsigned probe.
    extra, vendor = key_list(2), key_list(3)
    keys = [database("KEK", vendor, extra), factory("KEK", vendor), database("db", vendor), factory("db", vendor),
            database("dbx", extra), factory("dbx", vendor)]
    show = [f"show|{prompt}" for prompt in PROMPTS]
    machine = probe.start(boot, *show, "defaults", *show, more_variables=keys, network=False)
    # Nothing is shown until the defaults are loaded, which setup also does as it starts.
    assert shown(machine) == [["0", "0"], ["0", "3"], ["0", "2"], ["0", "1"]]

    machine.restart([database("db", key_list(2, header_size=4))])
    assert shown(machine) == [["0", "0"]] * 4
    assert "The key database db is malformed" in machine.log


def row_shows(machine, prompt, value):
    """Whether the row of that prompt shows the value, on the same line."""
    line = machine.wait_for_text(prompt)
    return machine.screen().find(value, region=(line.x, line.y - line.height, PAGE_WIDTH, 3 * line.height))


def test_the_security_page_shows_each_databases_status_and_none_for_a_malformed_one(boot):
    extra, vendor = key_list(2), key_list(3)
    keys = [database("KEK", vendor, extra), factory("KEK", vendor), database("db", vendor), factory("db", vendor),
            database("dbx", extra), factory("dbx", vendor)]
    machine = boot(variables=[variables.timeout(variables.WAIT_FOR_A_KEY), *keys])
    statuses = dict(zip(PROMPTS, ["Not Installed", "Mixed", "Default", "Custom"]))
    for restart in ([], [database("db", key_list(2, header_size=4))]):
        if restart:
            machine.restart(restart)
            statuses = dict.fromkeys(PROMPTS, "Not Installed")
        machine.enter_setup()
        machine.click(machine.wait_for_text("Security"))
        machine.click(machine.wait_for_text("Secure Boot Keys"))
        machine.move((1000, 600))
        for prompt, status in statuses.items():
            assert row_shows(machine, prompt, status), (prompt, status)
    assert "The key database db is malformed" in machine.log
