#include "toolkit/views/object_heap.h"

#include <new>
#include <utility>

#include "platform/hardware/hardware.h"

namespace foyer {
namespace {

// The sanitizer would not know a block given back to the pool from one in use.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constinit BlockPool gObjectPool;

}  // namespace

BlockPool::~BlockPool() {
  while (ChunkHeader* chunk = last_chunk_) {
    last_chunk_ = chunk->previous;
    ::operator delete(chunk);
  }
}

void* BlockPool::Take(size_t size) {
  if (size > kLargest) return ::operator new(size);
  const size_t index = ClassOf(size);
  if (void* block = TakeKept(index)) return block;
  // The chunk is taken outside the held interrupts, because the heap lets them in again; an event that came
  // in between and took a block too only leaves a short chunk behind.
  auto* chunk = new (::operator new(kChunkBytes)) ChunkHeader{};
  const hw::InterruptsHeld held;
  chunk->previous = std::exchange(last_chunk_, chunk);
  chunk_next_ = reinterpret_cast<uintptr_t>(chunk + 1);
  chunk_end_ = reinterpret_cast<uintptr_t>(chunk) + kChunkBytes;
  return Cut(index);
}

void* BlockPool::TakeKept(size_t index) {
  const hw::InterruptsHeld held;
  if (FreeBlock* block = free_[index]) {
    free_[index] = block->next;
    return block;
  }
  // What is left of the last chunk may be too little for this size; it stays unused.
  return chunk_end_ - chunk_next_ < index * kGrain ? nullptr : Cut(index);
}

void* BlockPool::Cut(size_t index) {
  void* block = reinterpret_cast<void*>(chunk_next_);
  chunk_next_ += index * kGrain;
  return block;
}

void BlockPool::Give(void* block, size_t size) {
  if (!block) return;
  if (size > kLargest) return ::operator delete(block);
  const size_t index = ClassOf(size);
  const hw::InterruptsHeld held;
  free_[index] = new (block) FreeBlock{free_[index]};
}

void* TakeObjectBlock(size_t size) { return kPooled ? gObjectPool.Take(size) : ::operator new(size); }

void GiveObjectBlock(void* block, size_t size) {
  if (kPooled) return gObjectPool.Give(block, size);
  ::operator delete(block);
}

}  // namespace foyer
