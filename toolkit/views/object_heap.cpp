#include "toolkit/views/object_heap.h"

#include <new>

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
  if (FreeBlock* block = free_[index]) {
    free_[index] = block->next;
    return block;
  }
  const size_t bytes = index * kGrain;
  if (chunk_end_ - chunk_next_ < bytes) {
    // What is left of the last chunk is too little for this size; it stays unused.
    last_chunk_ = new (::operator new(kChunkBytes)) ChunkHeader{last_chunk_};
    chunk_next_ = reinterpret_cast<uintptr_t>(last_chunk_ + 1);
    chunk_end_ = reinterpret_cast<uintptr_t>(last_chunk_) + kChunkBytes;
  }
  void* block = reinterpret_cast<void*>(chunk_next_);
  chunk_next_ += bytes;
  return block;
}

void BlockPool::Give(void* block, size_t size) {
  if (!block) return;
  if (size > kLargest) return ::operator delete(block);
  const size_t index = ClassOf(size);
  free_[index] = new (block) FreeBlock{free_[index]};
}

void* TakeObjectBlock(size_t size) { return kPooled ? gObjectPool.Take(size) : ::operator new(size); }

void GiveObjectBlock(void* block, size_t size) {
  if (kPooled) return gObjectPool.Give(block, size);
  ::operator delete(block);
}

}  // namespace foyer
