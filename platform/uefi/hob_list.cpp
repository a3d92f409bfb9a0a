#include "platform/uefi/hob_list.h"

#include "platform/uefi/services.h"

namespace foyer {
namespace {

enum class HobType : uint16_t { HandOff = 0x0001, MemoryAllocation = 0x0002, Capsule = 0x000B, End = 0xFFFF };

// Names the allocation that holds the stack of the drivers.
constexpr Guid kStackAllocationGuid = "4ED4BF27-4092-42E9-807D-527B1D00C9BD"_guid;

struct HobHeader {
  HobType type;
  uint16_t length;
  uint32_t reserved;
};

struct HandOffHob {
  HobHeader header;
  uint32_t version;
  BootMode boot_mode;
};

struct CapsuleHob {
  HobHeader header;
  uint64_t base;
  uint64_t length;
};

struct MemoryAllocationHob {
  HobHeader header;
  Guid name;
  uint64_t base;
  uint64_t length;
  efi::MemoryType memory_type;
  uint8_t reserved[4];
};
static_assert(sizeof(MemoryAllocationHob) == 48);

// A list that the platform damaged ends here rather than running through memory.
constexpr size_t kMaxBlocks = 4096;

template <typename Visit>
void ForEachBlock(const void* list, Visit visit) {
  const auto* at = static_cast<const uint8_t*>(list);
  for (size_t count = 0; at && count < kMaxBlocks; ++count) {
    const auto* header = reinterpret_cast<const HobHeader*>(at);
    if (header->type == HobType::End || header->length < sizeof(HobHeader)) return;
    visit(*header);
    at += header->length;
  }
}

}  // namespace

BootMode ReadBootMode(const void* list) {
  const auto* head = static_cast<const HandOffHob*>(list);
  if (!head || head->header.type != HobType::HandOff || head->header.length < sizeof(HandOffHob))
    return BootMode::FullConfiguration;
  return head->boot_mode;
}

std::vector<ByteSpan> FindCapsuleBlocks(const void* list) {
  std::vector<ByteSpan> capsules;
  ForEachBlock(list, [&](const HobHeader& header) {
    if (header.type != HobType::Capsule || header.length < sizeof(CapsuleHob)) return;
    const auto& capsule = reinterpret_cast<const CapsuleHob&>(header);
    capsules.emplace_back(reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(capsule.base)),
                          static_cast<size_t>(capsule.length));
  });
  return capsules;
}

std::optional<MemoryRange> FindStackBlock(const void* list) {
  std::optional<MemoryRange> stack;
  ForEachBlock(list, [&](const HobHeader& header) {
    if (header.type != HobType::MemoryAllocation || header.length < sizeof(MemoryAllocationHob)) return;
    const auto& allocation = reinterpret_cast<const MemoryAllocationHob&>(header);
    if (allocation.name == kStackAllocationGuid) stack = MemoryRange{allocation.base, allocation.length};
  });
  return stack;
}

BootMode ReadBootMode() { return ReadBootMode(FindConfigurationTable(kHobListGuid)); }

std::vector<ByteSpan> FindCapsuleBlocks() { return FindCapsuleBlocks(FindConfigurationTable(kHobListGuid)); }

std::optional<MemoryRange> FindStackBlock() { return FindStackBlock(FindConfigurationTable(kHobListGuid)); }

}  // namespace foyer
