#pragma once

#include <array>

#include "platform/uefi/types.h"

namespace efi {

enum class PartitionSignatureType : uint8_t { None, Mbr, Guid };

// The data of a hard-drive node of a device path, which names one partition.
struct [[gnu::packed]] HardDriveNode {
  uint32_t partition;
  uint64_t start;
  uint64_t size;
  std::array<uint8_t, sizeof(Guid)> signature;
  uint8_t table_type;
  PartitionSignatureType signature_type;
};
static_assert(sizeof(HardDriveNode) == 38);

}  // namespace efi
