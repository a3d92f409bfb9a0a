// The C and C++ heaps, on the firmware's pool.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/base/panic.h"
#include "platform/uefi/services.h"
#include "platform/uefi/setup_figures.h"

namespace {

// Stands before each block. The pool aligns to 8 bytes only, and the compiler counts on 16.
struct alignas(std::max_align_t) BlockHeader {
  void* pool_buffer;
  size_t size;
};

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

foyer::HeapUse gHeapUse;

}  // namespace

foyer::HeapUse foyer::GetHeapUse() { return gHeapUse; }

void foyer::ResetHeapPeak() { gHeapUse.peak = gHeapUse.in_use; }

void* malloc(size_t size) {
  size_t total = 0;
  void* buffer = nullptr;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + alignof(BlockHeader), &total) ||
      IsError(foyer::gBS->AllocatePool(efi::MemoryType::BootServicesData, total, &buffer)))
    return nullptr;
  const uintptr_t aligned = foyer::AlignUp(reinterpret_cast<uintptr_t>(buffer), alignof(BlockHeader));
  gHeapUse.in_use += size;
  gHeapUse.peak = std::max(gHeapUse.peak, gHeapUse.in_use);
  return new (reinterpret_cast<void*>(aligned)) BlockHeader{buffer, size} + 1;
}

void free(void* block) {
  if (!block) return;
  gHeapUse.in_use -= HeaderOf(block).size;
  foyer::gBS->FreePool(HeaderOf(block).pool_buffer);
}

void* calloc(size_t count, size_t size) {
  size_t total = 0;
  void* block = __builtin_mul_overflow(count, size, &total) ? nullptr : malloc(total);
  return block ? memset(block, 0, total) : nullptr;
}

void* realloc(void* block, size_t size) {
  void* moved = malloc(size);
  if (moved && block) {
    memcpy(moved, block, std::min(size, HeaderOf(block).size));
    free(block);
  }
  return moved;
}

void* operator new(size_t size) {
  void* block = malloc(size);
  foyer::Require(block != nullptr, "out of memory");
  return block;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }

void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }

const std::nothrow_t std::nothrow{};
