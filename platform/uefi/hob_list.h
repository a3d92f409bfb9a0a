// The hand-off blocks that the platform's early phase leaves for the drivers.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

namespace foyer {

// Why the machine was started. A board picks the mode before any driver runs.
enum class BootMode : uint32_t {
  FullConfiguration = 0x00,
  FlashUpdate = 0x12,
  Recovery = 0x20,
};

inline constexpr Guid kHobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

struct MemoryRange {
  uint64_t base;
  uint64_t length;
};

// The mode of the hand-off block at the head of the list; FullConfiguration when there is no list.
BootMode ReadBootMode();

// The capsules that the platform passed on, in the list's order. The memory is the platform's.
std::vector<ByteSpan> FindCapsuleBlocks();

// The memory of the stack that the drivers run on, when the platform says where it is.
std::optional<MemoryRange> FindStackBlock();

// The same over a list at `list`, for whoever builds one.
BootMode ReadBootMode(const void* list);
std::vector<ByteSpan> FindCapsuleBlocks(const void* list);
std::optional<MemoryRange> FindStackBlock(const void* list);

}  // namespace foyer
