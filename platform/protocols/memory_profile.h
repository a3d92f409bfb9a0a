#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// Which of their two overclocking profiles the memory modules offer.
enum class MemoryProfiles : uint8_t { None, First, Second, Both };

struct MemoryProfileProtocol {
  static constexpr Guid kGuid = "5E3A7C21-8D46-4B9F-A052-C17E94B3D680"_guid;
  static constexpr uint8_t kNoProfile = 0xFF;

  MemoryProfiles (*GetState)();
  // Takes a position in the list of the profiles on offer, which "Disabled" ends.
  void (*Select)(uint8_t index);
  // Gives that position, or kNoProfile.
  void (*GetCurrent)(uint8_t* index);
  // Of the current profile, or "Disabled"; each of the calls above brings it up to date.
  char16_t name[64];
};

}  // namespace foyer
