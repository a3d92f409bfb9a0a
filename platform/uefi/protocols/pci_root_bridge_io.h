#pragma once

#include "platform/uefi/protocols/pci_io.h"

namespace efi {

// The configuration space of every function behind one root bridge.
struct PciRootBridgeIoProtocol {
  static constexpr Guid kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;
  using Self = PciRootBridgeIoProtocol;
  using Access = Status (*)(Self*, PciWidth, uint64_t address, size_t count, void* buffer);

  // The address of a register for the Pci accessors.
  static constexpr uint64_t Address(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
    return uint64_t{bus} << 24 | uint64_t{device} << 16 | uint64_t{function} << 8 | offset;
  }

  Handle parent;
  void* PollMem;
  void* PollIo;
  Access MemRead;
  Access MemWrite;
  Access IoRead;
  Access IoWrite;
  Access PciRead;
  Access PciWrite;
};
static_assert(offsetof(PciRootBridgeIoProtocol, PciRead) == 56);

}  // namespace efi
