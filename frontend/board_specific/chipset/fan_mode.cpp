#include "frontend/board_specific/chipset/fan_mode.h"

#include <array>
#include <cstdint>

#include "frontend/board_specific/chipset/platform_type.h"
#include "platform/hardware/hardware.h"

namespace foyer {
namespace {

// One bit for each chassis fan: set in the first register for the second preset, and in the second register
// cleared with it.
constexpr uint64_t kFirstModeRegister = 0xFEC30000;
constexpr uint64_t kSecondModeRegister = 0xFEC30008;
constexpr std::array<uint32_t, 3> kFanModeBits = {0, 1u << 3, 1u << 4};

void Update(uint64_t address, uint32_t set, uint32_t clear) {
  hw::Write32(address, (hw::Read32(address) & ~clear) | set);
}

}  // namespace

void SetFanModeBit(size_t fan, bool second_preset) {
  if (fan >= kFanModeBits.size() || !kFanModeBits[fan] || !ReadPlatformType()) return;
  const uint32_t bit = kFanModeBits[fan];
  if (second_preset) {
    Update(kFirstModeRegister, bit, 0);
    Update(kSecondModeRegister, 0, bit);
  } else {
    Update(kFirstModeRegister, 0, bit);
  }
}

}  // namespace foyer
