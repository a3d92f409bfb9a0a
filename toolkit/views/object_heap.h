// The heap of the toolkit's own objects: views, widgets and layouts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace foyer {

// Hands out small blocks by size, in steps of 16 bytes, from large chunks, and takes each back onto a list of
// its size for the next one made. A page makes and destroys its many views and widgets together: each then
// costs a few instructions rather than a general allocation, and those of one row lie side by side. Blocks go
// back to their lists, not to the heap, which keeps the most that a page needed at once; the firmware's own
// heap keeps its small blocks in the same way. Larger blocks go to the heap.
class BlockPool {
 public:
  static constexpr size_t kGrain = 16;
  static constexpr size_t kLargest = 1024;
  static constexpr size_t kChunkBytes = 64 * 1024;

  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  // Frees the chunks, and so every block that it handed out.
  ~BlockPool();

  // Stops with a message when the heap has no chunk left.
  void* Take(size_t size);
  // `size` is the one that the block was taken with.
  void Give(void* block, size_t size);

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  // Begins each chunk, and keeps the blocks after it aligned.
  struct alignas(kGrain) ChunkHeader {
    ChunkHeader* previous;
  };

  static size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain; }
  // A block of the list of `index`, or one cut from the last chunk; null when neither has one. An event's
  // notification may make or free a view (a driver's callback for a refreshed question may open a dialog),
  // so each of these runs with the interrupts held, as the heap's own lists do.
  void* TakeKept(size_t index);
  // From the last chunk, which has room.
  void* Cut(size_t index);

  std::array<FreeBlock*, kLargest / kGrain + 1> free_{};
  ChunkHeader* last_chunk_ = nullptr;
  uintptr_t chunk_next_ = 0;
  uintptr_t chunk_end_ = 0;
};

// The one that views, widgets and layouts come from, through their own `operator new`. Under the address
// sanitizer they come from the heap as they are, so that it still sees every use of one after its end.
void* TakeObjectBlock(size_t size);
void GiveObjectBlock(void* block, size_t size);

}  // namespace foyer
