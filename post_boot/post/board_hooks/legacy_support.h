// Hook handlers for software that expects a PC BIOS.
#pragma once

namespace foyer {

// Before a UEFI loader: copies the ACPI and SMBIOS entry points to where such software searches for them.
void CopyTablesToLegacyRegion();

// Before a legacy boot: erases the ACPI copy, as the legacy BIOS has one of its own.
void ClearLegacyRsdpCopy();

// After a legacy boot has returned: lets the legacy BIOS try each further device of the option's group.
void RepeatLegacyBootForGroup();

// When setup starts: notes the state of the compatibility support module, and has the next save settle it.
void InitCsmSetupState();

}  // namespace foyer
