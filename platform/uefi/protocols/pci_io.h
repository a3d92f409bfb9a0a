#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class PciWidth : uint32_t { U8, U16, U32, U64 };
enum class PciAttributeOperation : uint32_t { Get, Set, Enable, Disable, Supported };

// Offsets in a function's configuration space.
inline constexpr uint32_t kPciIdOffset = 0x00;     // The device id above the vendor id.
inline constexpr uint32_t kPciClassOffset = 0x0A;  // The class above the subclass.

// I/O, memory and bus mastering.
inline constexpr uint64_t kPciDeviceEnable = 0x0700;

struct PciIoProtocol {
  static constexpr Guid kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;
  using Self = PciIoProtocol;

  void* PollMem;
  void* PollIo;
  void* MemRead;
  void* MemWrite;
  void* IoRead;
  void* IoWrite;
  Status (*ConfigRead)(Self*, PciWidth, uint32_t offset, size_t count, void* buffer);
  Status (*ConfigWrite)(Self*, PciWidth, uint32_t offset, size_t count, const void* buffer);
  void* CopyMem;
  void* Map;
  void* Unmap;
  void* AllocateBuffer;
  void* FreeBuffer;
  void* Flush;
  Status (*GetLocation)(Self*, size_t* segment, size_t* bus, size_t* device, size_t* function);
  Status (*Attributes)(Self*, PciAttributeOperation, uint64_t attributes, uint64_t* result);
  void* GetBarAttributes;
  void* SetBarAttributes;
  uint64_t rom_size;
  void* rom_image;
};
static_assert(offsetof(PciIoProtocol, Attributes) == 120);

}  // namespace efi
