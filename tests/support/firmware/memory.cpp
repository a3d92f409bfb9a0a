/*
 * Builds the pool, page, memory map and checksum members of gBS on the host's heap and zlib.
 * CopyOut is the common way for the fakes to answer size-and-buffer calls, GetMemoryMap among
 * them.
 */
#include "tests/support/firmware/memory.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/uefi/setup_figures.h"

namespace fake {

Status CopyOut(ByteSpan bytes, size_t* size, void* buffer) {
  // The needed size is stored in either case. A caller with 10 bytes for 16 gets 16 back and an
  // untouched buffer, so a null buffer with size 0 works as a query.
  if (std::exchange(*size, bytes.size()) < bytes.size()) return Status::BufferTooSmall;
  std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(buffer));
  return Status::Success;
}

namespace {

std::vector<efi::MemoryDescriptor> gAllocatedMemory;

}  // namespace

void ListAllocatedMemory(ByteSpan bytes) {
  // Rounds outwards to whole pages of 4 KiB: 0x20 bytes at 0x1FF0 give 0x1000 to 0x3000, two
  // pages.
  const uint64_t start = reinterpret_cast<uintptr_t>(bytes.data()) / efi::kPageSize * efi::kPageSize;
  const uint64_t end = AlignUp(reinterpret_cast<uintptr_t>(bytes.data()) + bytes.size(), efi::kPageSize);
  gAllocatedMemory.push_back({.type = efi::MemoryType::BootServicesData,
                              .physical_start = start,
                              .page_count = (end - start) / efi::kPageSize});
}

void StartMemoryServices() {
  gBS->AllocatePool = [](efi::MemoryType, size_t size, void** buffer) {
    if (size > gLargestAllocation) return Status::OutOfResources;
    *buffer = std::malloc(size);
    return Status::Success;
  };
  gBS->FreePool = [](void* buffer) { return std::free(buffer), Status::Success; };
  gBS->AllocatePages = [](efi::AllocateType type, efi::MemoryType, size_t pages,
                          efi::PhysicalAddress* memory) {
    // The heap can't promise a fixed address. Dividing the limit avoids an overflow that
    // multiplying a huge page count could cause.
    if (type == efi::AllocateType::Address || pages > gLargestAllocation / efi::kPageSize)
      return Status::OutOfResources;
    *memory = reinterpret_cast<uintptr_t>(std::aligned_alloc(efi::kPageSize, pages * efi::kPageSize));
    return Status::Success;
  };
  gBS->FreePages = [](efi::PhysicalAddress memory, size_t) {
    // Pages come from aligned_alloc, whose memory is released with free like the pool's.
    return gBS->FreePool(reinterpret_cast<void*>(memory));
  };
  gBS->GetMemoryMap = [](size_t* size, efi::MemoryDescriptor* map, size_t*, size_t* descriptor_size,
                         uint32_t*) {
    // A copy, so the conventional range added next doesn't pile up from call to call.
    std::vector<efi::MemoryDescriptor> all = gAllocatedMemory;
    all.push_back({.type = efi::MemoryType::Conventional, .page_count = kMemorySize / efi::kPageSize});
    *descriptor_size = sizeof(efi::MemoryDescriptor);
    return CopyOut(BytesOfElements(std::span(all)), size, map);
  };
  gBS->CalculateCrc32 = [](const void* data, size_t size, uint32_t* crc) {
    *crc = static_cast<uint32_t>(crc32_z(0, static_cast<const uint8_t*>(data), size));
    return Status::Success;
  };
}

}  // namespace fake

// The host's heap is its own, and not counted.
foyer::HeapUse foyer::GetHeapUse() { return {}; }
void foyer::ResetHeapPeak() {}
