// What stands behind platform/hardware on the host. Whatever was never set reads as zero.
#pragma once

#include <functional>
#include <map>

#include "platform/hardware/hardware.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

struct Access {
  uint64_t address;
  uint32_t value;
  bool operator==(const Access&) const = default;
};

// A port reads as its entry says, whatever was written to it. The CMOS ports reach `gCmos`.
inline std::map<uint16_t, uint32_t> gPorts;
inline std::vector<Access> gPortWrites;
inline std::map<uint8_t, uint8_t> gCmos;

// Bytes by physical address, and every access to them.
inline std::map<uint64_t, uint8_t> gPhysicalMemory;
inline std::vector<Access> gMemoryReads;
inline std::vector<Access> gMemoryWrites;

inline std::map<uint32_t, uint64_t> gMsrs;
inline std::map<uint32_t, hw::CpuidResult> gCpuid;

}  // namespace fake
