// Every port, register and memory-mapped access goes through here. On the host the fake firmware stands in.
#pragma once

#include <cstdint>

namespace foyer::hw {

uint8_t In8(uint16_t port);
uint16_t In16(uint16_t port);
uint32_t In32(uint16_t port);
void Out8(uint16_t port, uint8_t value);
void Out16(uint16_t port, uint16_t value);
void Out32(uint16_t port, uint32_t value);

// Physical memory and memory-mapped registers.
uint8_t Read8(uint64_t address);
uint16_t Read16(uint64_t address);
uint32_t Read32(uint64_t address);
void Write8(uint64_t address, uint8_t value);
void Write16(uint64_t address, uint16_t value);
void Write32(uint64_t address, uint32_t value);

uint64_t ReadMsr(uint32_t index);
void WriteMsr(uint32_t index, uint64_t value);

struct CpuidResult {
  uint32_t eax, ebx, ecx, edx;
};
CpuidResult Cpuid(uint32_t leaf, uint32_t sub_leaf = 0);

uint64_t ReadTsc();

// Holds the processor's interrupts off, and so the firmware's timer events, for a few instructions that must
// not be interleaved with an event's own. Calls into the firmware would let them in again.
class InterruptsHeld {
 public:
  InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
  ~InterruptsHeld();

 private:
  uint64_t flags_;
};

// Stops the processor for good.
[[noreturn]] void Halt();

}  // namespace foyer::hw
