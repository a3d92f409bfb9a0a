import re
import shutil

import pytest

from harness import Machine
from harness.firmware import BUILD

_FAILURES = BUILD / "system/failures"
_MACHINES = pytest.StashKey[list]()


@pytest.fixture
def boot(request, tmp_path):
    """A function that powers a Machine on, with Machine's arguments. It is powered off after the test."""
    machines = request.node.stash.setdefault(_MACHINES, [])

    def power_on(**arguments):
        machines.append(Machine(folder=tmp_path / f"machine{len(machines)}", **arguments))
        return machines[-1]

    yield power_on
    for machine in machines:
        machine.close()
        shutil.rmtree(machine.folder)


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item):
    report = (yield).get_result()
    if not report.failed or report.when == "teardown":
        return
    for index, machine in enumerate(item.stash.get(_MACHINES, [])):
        folder = _FAILURES / (re.sub(r"\W+", "_", item.name) + f"-{index}" * bool(index))
        machine.keep_evidence(folder)
        report.sections.append(("The screen, the log and the variables are kept in", str(folder)))
