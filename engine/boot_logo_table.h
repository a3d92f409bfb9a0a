// The ACPI table that tells the operating system about the POST logo.
#pragma once

#include "platform/uefi/protocols/acpi_table.h"

namespace foyer {

// A pool copy of the table that is installed, or null. Its image is a pool buffer too.
inline efi::BootGraphicsResourceTable* gBootLogoTable = nullptr;
inline size_t gBootLogoTableKey = 0;

// Gives the table its checksum and installs it. On success the table's image belongs to this module.
Status InstallBootLogoTable(efi::BootGraphicsResourceTable table);

// Marks the logo as no longer displayed.
void InvalidateBootLogoTable();

// Withdraws the table and frees its image.
void UninstallBootLogoTable();

}  // namespace foyer
