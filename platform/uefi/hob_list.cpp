#include "platform/uefi/hob_list.h"

#include "platform/uefi/services.h"

namespace foyer {
namespace {

enum class HobType : uint16_t { HandOff = 0x0001, Capsule = 0x000B, End = 0xFFFF };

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

BootMode ReadBootMode() { return ReadBootMode(FindConfigurationTable(kHobListGuid)); }

std::vector<ByteSpan> FindCapsuleBlocks() { return FindCapsuleBlocks(FindConfigurationTable(kHobListGuid)); }

}  // namespace foyer
