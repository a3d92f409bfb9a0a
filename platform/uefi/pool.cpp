#include "platform/uefi/pool.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/byte_reader.h"

#include "platform/uefi/services.h"

namespace foyer {

void* AllocatePool(size_t size, efi::MemoryType type) {
  void* buffer = nullptr;
  if (IsError(gBS->AllocatePool(type, size, &buffer))) return nullptr;
  return std::memset(buffer, 0, size);
}

void FreePool(const void* buffer) {
  if (buffer) gBS->FreePool(const_cast<void*>(buffer));
}

namespace {

bool IsAllocated(efi::MemoryType type) {
  using enum efi::MemoryType;
  return type == LoaderCode || type == LoaderData || type == BootServicesCode || type == BootServicesData ||
         type == RuntimeServicesCode || type == RuntimeServicesData;
}

struct MemoryRange {
  uint64_t start;
  uint64_t end;
};

std::vector<MemoryRange> AllocatedRanges() {
  // Room for the descriptors that allocating the map itself may add.
  constexpr size_t kSpareDescriptors = 8;
  size_t size = 0;
  size_t key = 0;
  size_t descriptor_size = 0;
  uint32_t version = 0;
  gBS->GetMemoryMap(&size, nullptr, &key, &descriptor_size, &version);
  if (descriptor_size < sizeof(efi::MemoryDescriptor)) return {};
  Bytes map(size + kSpareDescriptors * descriptor_size);
  size = map.size();
  if (IsError(gBS->GetMemoryMap(&size, reinterpret_cast<efi::MemoryDescriptor*>(map.data()), &key,
                                &descriptor_size, &version))) {
    return {};
  }
  std::vector<MemoryRange> ranges;
  ByteReader in(ByteSpan(map).first(std::min(size, map.size())));
  while (in.remaining() >= descriptor_size) {
    const auto entry = ByteReader(in.Bytes(descriptor_size)).Read<efi::MemoryDescriptor>();
    if (IsAllocated(entry.type) && entry.page_count <= (UINT64_MAX - entry.physical_start) / efi::kPageSize) {
      ranges.push_back({entry.physical_start, entry.physical_start + entry.page_count * efi::kPageSize});
    }
  }
  return ranges;
}

}  // namespace

ByteSpan AllocatedBytesAt(const void* start, size_t claimed) {
  const std::vector<MemoryRange> ranges = AllocatedRanges();
  const uint64_t first = reinterpret_cast<uintptr_t>(start);
  const uint64_t wanted = first + std::min<uint64_t>(claimed, UINT64_MAX - first);
  uint64_t end = first;
  // Ranges that follow one another without a gap count as one.
  for (bool grew = true; grew && end < wanted;) {
    grew = false;
    for (const MemoryRange& range : ranges) {
      if (range.start <= end && end < range.end) {
        end = range.end;
        grew = true;
      }
    }
  }
  return {static_cast<const uint8_t*>(start), static_cast<size_t>(std::min(end, wanted) - first)};
}

Result<PoolBuffer> PoolBuffer::Allocate(size_t size) {
  void* data = AllocatePool(size);
  if (!data) return Status::OutOfResources;
  return PoolBuffer(data, size);
}

PoolPtr<uint8_t> PoolCopy(ByteSpan bytes) {
  PoolPtr copy(static_cast<uint8_t*>(AllocatePool(bytes.size())));
  if (copy && !bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  return copy;
}

PoolPtr<char16_t> PoolCopy(std::u16string_view text) {
  PoolPtr copy(static_cast<char16_t*>(AllocatePool((text.size() + 1) * sizeof(char16_t))));
  if (copy) text.copy(copy.get(), text.size());
  return copy;
}

}  // namespace foyer
