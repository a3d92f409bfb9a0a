// The drives on the board's SATA ports and M.2 slot, for the summary page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/bytes.h"

namespace foyer {

inline constexpr uint32_t kStoragePortCount = 7;
inline constexpr uint32_t kM2Port = 6;

// Where a drive was found, in the terms that decide its port.
struct DriveLocation {
  bool ide_mode = false;  // The controller's subclass is IDE.
  uint32_t channel = 0;
  uint32_t device = 0;
  uint8_t node_function = 0;  // Of the first PCI node of the drive's path.
  bool behind_chipset = false;
  // For a drive on the processor's own SATA: which of its controllers, and its two status bytes.
  std::optional<uint8_t> processor_sata;
  uint8_t status = 0;
  uint8_t m2_status = 0;
};

// The port of the list, or none for a drive that has no entry in it.
std::optional<uint32_t> StoragePortOf(const DriveLocation& location);

// The entry of a port for a drive's IDENTIFY data; none when the data are too short.
std::optional<std::u16string> StoragePortText(ByteSpan identify, uint32_t port);
// The entry of a port that has no drive.
std::u16string EmptyStoragePortText(uint32_t port);

}  // namespace foyer
