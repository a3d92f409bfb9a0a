/*
 * Answers port, memory, MSR, CPUID and time-stamp reads from the maps and the clock in `fake`. The
 * sized functions funnel into In, Out, Read and Write, where CMOS selection and logging take
 * place.
 */
#include "tests/support/firmware/hardware.h"

#include <climits>

#include "tests/support/firmware/events.h"

namespace foyer::hw {
namespace {

// The data port is one above its index port. Both pairs share a single index and one set of cells.
constexpr uint16_t kCmosIndexPorts[] = {0x70, 0x72};
constexpr uint64_t kTscTicksPerClockTick = 100;  // 1 GHz.

uint8_t cmos_index;

uint32_t In(uint16_t port) {
  for (const uint16_t index_port : kCmosIndexPorts)
    if (port == index_port + 1) return fake::gCmos[cmos_index];
  return fake::gPorts[port];
}

// Writing 0x0A to port 0x70 and then 5 to 0x71 logs two writes and sets gCmos[0x0A] to 5.
void Out(uint16_t port, uint32_t value) {
  fake::gPortWrites.push_back({port, value});
  for (const uint16_t index_port : kCmosIndexPorts) {
    if (port == index_port) cmos_index = static_cast<uint8_t>(value);
    if (port == index_port + 1) fake::gCmos[cmos_index] = static_cast<uint8_t>(value);
  }
}

template <typename T>
T Read(uint64_t address) {
  // Puts the bytes together lowest first: 0x34 followed by 0x12 reads as 0x1234. The access is
  // logged once, whatever its width.
  uint32_t value = 0;
  for (size_t i = 0; i < sizeof(T); ++i)
    value |= uint32_t{fake::gPhysicalMemory[address + i]} << i * CHAR_BIT;
  fake::gMemoryReads.push_back({address, value});
  return static_cast<T>(value);
}

template <typename T>
void Write(uint64_t address, T value) {
  // Logged before the loop, which moves `address` past the bytes written.
  fake::gMemoryWrites.push_back({address, value});
  for (const uint8_t byte : BytesOf(value)) fake::gPhysicalMemory[address++] = byte;
}

}  // namespace

uint8_t In8(uint16_t port) { return static_cast<uint8_t>(In(port)); }
uint16_t In16(uint16_t port) { return static_cast<uint16_t>(In(port)); }
uint32_t In32(uint16_t port) { return In(port); }
void Out8(uint16_t port, uint8_t value) { Out(port, value); }
void Out16(uint16_t port, uint16_t value) { Out(port, value); }
void Out32(uint16_t port, uint32_t value) { Out(port, value); }

uint8_t Read8(uint64_t address) { return Read<uint8_t>(address); }
uint16_t Read16(uint64_t address) { return Read<uint16_t>(address); }
uint32_t Read32(uint64_t address) { return Read<uint32_t>(address); }
void Write8(uint64_t address, uint8_t value) { Write(address, value); }
void Write16(uint64_t address, uint16_t value) { Write(address, value); }
void Write32(uint64_t address, uint32_t value) { Write(address, value); }

uint64_t ReadMsr(uint32_t index) { return fake::gMsrs[index]; }
void WriteMsr(uint32_t index, uint64_t value) { fake::gMsrs[index] = value; }
CpuidResult Cpuid(uint32_t leaf, uint32_t) { return fake::gCpuid[leaf]; }
// At 100 cycles per clock tick and 1 GHz, one clock tick stands for 100 ns.
uint64_t ReadTsc() { return fake::Now().ticks * kTscTicksPerClockTick; }

// The host has no interrupts of ours to hold.
InterruptsHeld::InterruptsHeld() : flags_(0) {}
InterruptsHeld::~InterruptsHeld() = default;

void Halt() { Panic("the processor was halted"); }

}  // namespace foyer::hw
