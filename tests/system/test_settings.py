"""Loading, changing and saving settings, on the board's forms and on those of the platform's own drivers."""

from harness import variables
from harness.probe import report, rows, script, start, values

FAST_BOOT_BYTE = 4


def settings(machine):
    """The stored variables, without the counts of boots and saves and without the script."""
    counters = ("MTC", "SetUpdateCountVar", "ProbeScript")
    return {(v.name, v.guid): v.data for v in machine.variable_store() if v.name not in counters}


def test_the_platforms_forms_are_read_and_saving_them_unchanged_alters_nothing(boot):
    machine = start(boot, "list")
    lines = report(machine)
    before = settings(machine)
    for row in [
        "IPv4 Network Configuration|Enable DHCP|0|Disabled,Enabled",
        "IPv6 Current Setting|Interface ID|50:54:0:FF:FE:12:34:56|",
        "IPv6 Current Setting|Policy|1|automatic,manual",
        "HTTP Boot Configuration|Input the description|UEFI HTTP|",
        "Attempt Configuration|iSCSI Mode|0|Disabled,Enabled,Enabled for MPIO",
        "VLAN Configuration|  VLAN ID|0|",
        "Secure Boot Configuration|Attempt Secure Boot|0|Disabled,Enabled",
    ]:
        assert row in lines

    machine.restart([script("save")])
    assert "save: Success" in report(machine)
    after = settings(machine)
    assert {key for key in before | after if before.get(key) != after.get(key)} == set()


def test_a_static_address_reaches_the_network_driver_and_is_read_back_after_a_restart(boot):
    machine = start(boot, "set|Configured|1", "set|Local IP Address|10.0.2.77", "set|Local NetMask|255.255.255.0",
                    "set|Local Gateway|10.0.2.2", "save")
    assert "save: Success" in report(machine)
    assert any(bytes([10, 0, 2, 77]) in data for data in settings(machine).values())

    machine.restart([script("show|Local IP Address")])
    assert values(report(machine), "Local IP Address") == ["10.0.2.77"]


def test_a_board_setting_is_routed_once_and_outlasts_a_restart_a_discard_but_not_the_defaults(boot):
    machine = start(boot, "set|Fast Boot|1", "set|Boot Logo Display|0", "save", "save-user-defaults")
    assert "save-user-defaults: Success" in report(machine)
    assert machine.log.count("Forms: Setup changed") == 1
    assert machine.variable("Setup", variables.SETUP)[FAST_BOOT_BYTE] == 1

    show = "show|Fast Boot"
    machine.restart([script(show, "set|Fast Boot|0", "discard", show, "defaults", show, "save", "user-defaults", show)])
    assert values(report(machine), "Fast Boot") == ["1", "1", "0", "1"]
    assert machine.variable("ZELVRXSetup") == variables.passwords().data


def test_a_form_set_that_a_driver_publishes_replaces_and_removes_while_setup_runs_comes_and_goes(boot):
    machine = start(boot, "forms", "publish|Probe forms", "forms", "replace|Probe forms again", "forms", "unpublish",
                    "forms", network=False)
    lines = report(machine)
    for change in ["publish|Probe forms", "replace|Probe forms again", "unpublish"]:
        assert f"{change}: Success" in lines

    listings, listing = [], []
    for line in lines:
        if line == "forms: Success":
            listings.append(listing)
            listing = []
        elif line.startswith(("form|", "dynamic|")):
            listing.append(line)
    base = int(rows(listings[0], "dynamic")[0])
    assert listings == [
        [f"dynamic|{base}"],
        ["form|Probe forms", f"dynamic|{base + 1}"],
        ["form|Probe forms again", "form|Second probe page", f"dynamic|{base + 1}"],
        [f"dynamic|{base}"],
    ]
