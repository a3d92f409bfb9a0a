/*
 * Reads and writes PCI configuration registers as plain memory accesses of the named width at the
 * address from ConfigAddress. Offsets must stay below 0x1000, because they are ORed in below the
 * function number.
 */
#include "frontend/board_specific/chipset/config_window.h"

#include "platform/hardware/hardware.h"

namespace foyer {

uint8_t ReadConfig8(PciFunction at, uint32_t offset) { return hw::Read8(ConfigAddress(at, offset)); }
uint16_t ReadConfig16(PciFunction at, uint32_t offset) { return hw::Read16(ConfigAddress(at, offset)); }
uint32_t ReadConfig32(PciFunction at, uint32_t offset) { return hw::Read32(ConfigAddress(at, offset)); }
void WriteConfig32(PciFunction at, uint32_t offset, uint32_t value) {
  hw::Write32(ConfigAddress(at, offset), value);
}

}  // namespace foyer
