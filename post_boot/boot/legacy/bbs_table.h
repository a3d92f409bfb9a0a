// The legacy BIOS and its table of boot devices.
#pragma once

#include <span>

#include "platform/uefi/device_path.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "platform/uefi/result.h"

namespace foyer {

// Null on a machine without a compatibility support module.
efi::LegacyBiosProtocol* LocateLegacyBios();

// The tables are the legacy BIOS's own: a priority written here takes effect.
struct BbsTable {
  // Null for an index beyond the table.
  efi::BbsEntry* Find(size_t index) const { return index < entries.size() ? &entries[index] : nullptr; }
  // None for a device without a handle or a path.
  std::optional<DevicePath> PathOf(size_t index) const;

  std::span<efi::BbsEntry> entries;
  std::span<const efi::HddInfo> channels;
};

Result<BbsTable> GetBbsTable();

}  // namespace foyer
