/*
 * Checks that a pool spaces, aligns and reuses the blocks of one size, and that larger blocks and
 * null go through the same Take and Give. Give is told the size that Take was asked for.
 */
#include "toolkit/views/object_heap.h"

#include <cstdint>
#include <set>
#include <vector>

#include "gtest/gtest.h"

namespace foyer {
namespace {

TEST(ObjectHeap, BlocksOfOneSizeAreReusedAndNeverShared) {
  BlockPool pool;
  std::vector<void*> blocks;
  // More than one chunk holds.
  constexpr size_t kCount = 2 * BlockPool::kChunkBytes / 192;
  // A request of 184 bytes takes up 192, hence the divisor above and the least distance checked
  // below.
  for (size_t i = 0; i < kCount; ++i) blocks.push_back(pool.Take(184));
  std::set<uintptr_t> starts;
  for (void* block : blocks) {
    const auto start = reinterpret_cast<uintptr_t>(block);
    EXPECT_EQ(start % alignof(std::max_align_t), 0u);
    starts.insert(start);
  }
  ASSERT_EQ(starts.size(), kCount);
  for (auto start = starts.begin(); std::next(start) != starts.end(); ++start) {
    const uintptr_t next = *std::next(start);
    // Either the next block of the same chunk, or one of another chunk.
    EXPECT_TRUE(next - *start >= 192) << next - *start;
  }

  pool.Give(blocks[3], 184);
  pool.Give(blocks[7], 184);
  void* other_size = pool.Take(100);
  EXPECT_NE(other_size, blocks[3]);
  EXPECT_NE(other_size, blocks[7]);
  // Requests of 180 and 184 bytes share their blocks, and the block given back last comes out
  // first.
  EXPECT_EQ(pool.Take(180), blocks[7]);
  EXPECT_EQ(pool.Take(184), blocks[3]);
  pool.Give(other_size, 100);
  // Blocks 3 and 7 were taken again above, so each block goes back once.
  for (void* block : blocks) pool.Give(block, 184);
}

TEST(ObjectHeap, LargeBlocksComeFromTheHeap) {
  BlockPool pool;
  void* large = pool.Take(BlockPool::kLargest + 1);
  ASSERT_NE(large, nullptr);
  pool.Give(large, BlockPool::kLargest + 1);
  pool.Give(nullptr, 16);
}

}  // namespace
}  // namespace foyer
