"""Foyer's entry point, dispatched from flash."""

import pytest

from harness.firmware import FOYER, shipped_image
from image.firmware_file import FirmwareFile, Section, SectionType

SETUP_DATA = SectionType.FREEFORM_SUBTYPE_GUID


def foyer_with_setup_data(change):
    """Foyer's firmware file with what `change` makes of its setup data; None leaves the section out."""
    file = shipped_image().find(FOYER)
    sections = [section for section in file.sections if section.type != SETUP_DATA]
    if data := change(file.section(SETUP_DATA)):
        sections.append(Section(SETUP_DATA, data))
    return FirmwareFile.from_sections(file.guid, file.type, sections)


def test_foyer_installs_its_protocols_and_replaces_an_earlier_browser(boot):
    machine = boot(early_drivers=["early_browser"])
    machine.wait_for_log("Foyer: entry: Success")
    machine.wait_for_log("browser: string: Save error")
    machine.wait_for_log("browser: 1 installed, another first; 1 POST services; 1 logo protocols")


@pytest.mark.parametrize("change, reason", [
    (lambda data: None, "has no setup data"),
    (lambda data: data[: len(data) // 2], "setup data has a damaged"),
], ids=["missing", "truncated"])
def test_without_sound_setup_data_foyer_says_why_and_installs_nothing(boot, change, reason):
    machine = boot(early_drivers=["early_browser"], replaced={FOYER: foyer_with_setup_data(change)})
    machine.wait_for_log(reason)
    machine.wait_for_log("browser: 1 installed, mine first; 0 POST services; 0 logo protocols")
    assert "Save error" not in machine.log
