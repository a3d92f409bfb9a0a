// The C and C++ heaps, on the firmware's pool.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "platform/base/bytes.h"
#include "platform/base/panic.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/services.h"
#include "platform/uefi/setup_figures.h"

namespace {

// Stands before each block. The pool aligns to 8 bytes only, and the compiler counts on 16.
struct alignas(std::max_align_t) BlockHeader {
  void* pool_buffer;  // null for a small block, which lives in a slab; tagged by kPagesTag for whole pages
  size_t size;
};

// Large blocks and slabs are taken as whole pages. The platform's pool fills every block that it hands out
// and takes back, which makes a block of a screen's size cost more than ten copies of the screen; its pages
// come as they are.
constexpr size_t kLargestPoolBlock = 16 * 1024;
constexpr uintptr_t kPagesTag = 1;

size_t PagesFor(size_t bytes) { return foyer::AlignUp(bytes, efi::kPageSize) / efi::kPageSize; }

void* TakePages(size_t bytes) {
  if (bytes > SIZE_MAX - efi::kPageSize) return nullptr;
  efi::PhysicalAddress address = 0;
  if (IsError(foyer::gBS->AllocatePages(efi::AllocateType::AnyPages, efi::MemoryType::BootServicesData,
                                        PagesFor(bytes), &address)))
    return nullptr;
  return reinterpret_cast<void*>(static_cast<uintptr_t>(address));
}

void GiveBackPages(void* pages, size_t bytes) {
  foyer::gBS->FreePages(reinterpret_cast<uintptr_t>(pages), PagesFor(bytes));
}

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

foyer::HeapUse gHeapUse;

// Small blocks, with their headers, come in these sizes out of slabs taken from the pool, and go back to a
// free list of their size: each pool call costs the firmware far more than the block is worth, and setup
// makes tens of thousands of them when it opens.
constexpr size_t kSmallSizes[] = {32, 48, 64, 80, 96, 128, 160, 192, 256, 320, 384, 512, 640, 768, 1024};
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, std::size(kSmallSizes)> gFreeBlocks{};
uintptr_t gSlabNext = 0;
uintptr_t gSlabEnd = 0;

// The index into kSmallSizes for a block of `total` bytes, header included, or none for a large one.
std::optional<size_t> SmallSizeFor(size_t total) {
  const auto* size = std::lower_bound(std::begin(kSmallSizes), std::end(kSmallSizes), total);
  if (size == std::end(kSmallSizes)) return std::nullopt;
  return static_cast<size_t>(size - std::begin(kSmallSizes));
}

void* TakeSmallBlock(size_t index) {
  const foyer::hw::InterruptsHeld held;
  if (FreeBlock* block = gFreeBlocks[index]) {
    gFreeBlocks[index] = block->next;
    return block;
  }
  if (gSlabEnd - gSlabNext < kSmallSizes[index]) return nullptr;
  void* block = reinterpret_cast<void*>(gSlabNext);
  gSlabNext += kSmallSizes[index];
  return block;
}

// The slab is taken outside the held interrupts, because the pool lets them in again; an event that came in
// between and took one too only leaves a short slab behind.
void* SmallBlock(size_t index) {
  if (void* block = TakeSmallBlock(index)) return block;
  void* slab = TakePages(kSlabBytes);
  if (!slab) return nullptr;
  {
    const foyer::hw::InterruptsHeld held;
    gSlabNext = foyer::AlignUp(reinterpret_cast<uintptr_t>(slab), alignof(BlockHeader));
    gSlabEnd = reinterpret_cast<uintptr_t>(slab) + kSlabBytes;
  }
  return TakeSmallBlock(index);
}

void GiveBackSmallBlock(void* header, size_t index) {
  const foyer::hw::InterruptsHeld held;
  auto* block = static_cast<FreeBlock*>(header);
  block->next = gFreeBlocks[index];
  gFreeBlocks[index] = block;
}

}  // namespace

foyer::HeapUse foyer::GetHeapUse() { return gHeapUse; }

void foyer::ResetHeapPeak() { gHeapUse.peak = gHeapUse.in_use; }

void* malloc(size_t size) {
  size_t total = 0;
  if (__builtin_add_overflow(size, sizeof(BlockHeader), &total)) return nullptr;
  BlockHeader* header = nullptr;
  if (const std::optional<size_t> index = SmallSizeFor(total)) {
    void* place = SmallBlock(*index);
    if (!place) return nullptr;
    header = new (place) BlockHeader{nullptr, size};
  } else if (total > kLargestPoolBlock) {
    // Pages are aligned far beyond what the header needs.
    void* pages = TakePages(total);
    if (!pages) return nullptr;
    header = new (pages)
        BlockHeader{reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(pages) | kPagesTag), size};
  } else {
    void* buffer = nullptr;
    if (__builtin_add_overflow(total, alignof(BlockHeader), &total) ||
        IsError(foyer::gBS->AllocatePool(efi::MemoryType::BootServicesData, total, &buffer)))
      return nullptr;
    const uintptr_t aligned = foyer::AlignUp(reinterpret_cast<uintptr_t>(buffer), alignof(BlockHeader));
    header = new (reinterpret_cast<void*>(aligned)) BlockHeader{buffer, size};
  }
  gHeapUse.in_use += size;
  gHeapUse.peak = std::max(gHeapUse.peak, gHeapUse.in_use);
  return header + 1;
}

void free(void* block) {
  if (!block) return;
  const BlockHeader header = HeaderOf(block);
  gHeapUse.in_use -= header.size;
  const auto tagged = reinterpret_cast<uintptr_t>(header.pool_buffer);
  if (tagged & kPagesTag)
    GiveBackPages(reinterpret_cast<void*>(tagged & ~kPagesTag), header.size + sizeof(BlockHeader));
  else if (header.pool_buffer)
    foyer::gBS->FreePool(header.pool_buffer);
  else
    GiveBackSmallBlock(&HeaderOf(block), *SmallSizeFor(header.size + sizeof(BlockHeader)));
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
