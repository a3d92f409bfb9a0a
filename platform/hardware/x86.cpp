/*
 * Implements the hardware calls with x86-64 instructions, mostly as inline assembly. Small
 * templates supply the port and memory accesses, with the operand's type choosing the width.
 */
#include "platform/hardware/hardware.h"

namespace foyer::hw {
namespace {

constexpr unsigned kHighHalf = 32;

template <typename T>
T In(uint16_t port) {
  T value;
  // The type of `value` makes the operand al, ax or eax, and so sets the width of the access.
  // Being volatile, the read is kept even if its result is unused, since reading a port can change
  // the device.
  asm volatile("in %1, %0" : "=a"(value) : "d"(port));
  return value;
}

template <typename T>
void Out(uint16_t port, T value) {
  asm volatile("out %0, %1" : : "a"(value), "d"(port));
}

template <typename T>
volatile T& At(uint64_t address) {
  // The address is used as a pointer unchanged, so it has to be mapped at that same address.
  return *reinterpret_cast<volatile T*>(address);
}

}  // namespace

uint8_t In8(uint16_t port) { return In<uint8_t>(port); }
uint16_t In16(uint16_t port) { return In<uint16_t>(port); }
uint32_t In32(uint16_t port) { return In<uint32_t>(port); }
void Out8(uint16_t port, uint8_t value) { Out(port, value); }
void Out16(uint16_t port, uint16_t value) { Out(port, value); }
void Out32(uint16_t port, uint32_t value) { Out(port, value); }

uint8_t Read8(uint64_t address) { return At<uint8_t>(address); }
uint16_t Read16(uint64_t address) { return At<uint16_t>(address); }
uint32_t Read32(uint64_t address) { return At<uint32_t>(address); }
void Write8(uint64_t address, uint8_t value) { At<uint8_t>(address) = value; }
void Write16(uint64_t address, uint16_t value) { At<uint16_t>(address) = value; }
void Write32(uint64_t address, uint32_t value) { At<uint32_t>(address) = value; }

uint64_t ReadMsr(uint32_t index) {
  uint32_t low, high;
  // The register comes in two halves, high in edx and low in eax, which are joined below.
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(index));
  return uint64_t{high} << kHighHalf | low;
}

void WriteMsr(uint32_t index, uint64_t value) {
  asm volatile("wrmsr"
               :
               : "c"(index), "a"(static_cast<uint32_t>(value)),
                 "d"(static_cast<uint32_t>(value >> kHighHalf)));
}

CpuidResult Cpuid(uint32_t leaf, uint32_t sub_leaf) {
  CpuidResult result;
  // The sub-leaf is loaded even for leaves that ignore it, as others would answer by whatever ecx
  // held.
  asm volatile("cpuid"
               : "=a"(result.eax), "=b"(result.ebx), "=c"(result.ecx), "=d"(result.edx)
               : "a"(leaf), "c"(sub_leaf));
  return result;
}

uint64_t ReadTsc() { return __builtin_ia32_rdtsc(); }

// Saves the flags before clearing the interrupt flag, so that nested holds work: the inner one
// restores "off", and only the outermost can turn interrupts on again. The memory clobbers stop
// the compiler from moving memory accesses out of the held stretch.
InterruptsHeld::InterruptsHeld() { asm volatile("pushfq; pop %0; cli" : "=r"(flags_) : : "memory"); }
InterruptsHeld::~InterruptsHeld() { asm volatile("push %0; popfq" : : "r"(flags_) : "memory", "cc"); }

void Halt() {
  // A non-maskable interrupt ends hlt even with interrupts off, hence the loop.
  for (;;) asm volatile("cli; hlt");
}

}  // namespace foyer::hw
