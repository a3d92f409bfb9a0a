#include "platform/uefi/pool.h"

#include <cstring>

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
