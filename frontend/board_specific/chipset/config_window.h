// The board's memory-mapped PCI configuration window, and its chipset status bytes. Only a board of a known
// platform type has them (platform_type.h); callers ask first.
#pragma once

#include <cstdint>

namespace foyer {

struct PciFunction {
  uint8_t bus = 0;
  uint8_t device = 0;
  uint8_t function = 0;
  bool operator==(const PciFunction&) const = default;
};

inline constexpr uint64_t kConfigWindowBase = 0xF8000000;

// The physical address of a register of a function.
constexpr uint64_t ConfigAddress(PciFunction at, uint32_t offset) {
  return kConfigWindowBase | uint64_t{at.bus} << 20 | uint64_t{at.device} << 15 |
         uint64_t{at.function} << 12 | offset;
}

uint8_t ReadConfig8(PciFunction at, uint32_t offset);
uint16_t ReadConfig16(PciFunction at, uint32_t offset);
uint32_t ReadConfig32(PciFunction at, uint32_t offset);
void WriteConfig32(PciFunction at, uint32_t offset, uint32_t value);

}  // namespace foyer
