// The memory routines. They move 16 bytes at a time, which is quick on real and on emulated processors alike;
// the string instructions are not.
#include <cstdint>
#include <cstring>

namespace {

using Chunk [[gnu::vector_size(16), gnu::aligned(1), gnu::may_alias]] = uint8_t;
using Word [[gnu::aligned(1), gnu::may_alias]] = uint32_t;

constexpr size_t kChunksPerRound = 4;
constexpr size_t kRoundSize = kChunksPerRound * sizeof(Chunk);

void CopyForwards(uint8_t* to, const uint8_t* from, size_t size) {
  for (; size >= kRoundSize; size -= kRoundSize, to += kRoundSize, from += kRoundSize) {
#pragma GCC unroll 4
    for (size_t i = 0; i < kChunksPerRound; ++i)
      reinterpret_cast<Chunk*>(to)[i] = reinterpret_cast<const Chunk*>(from)[i];
  }
  for (; size >= sizeof(Word); size -= sizeof(Word), to += sizeof(Word), from += sizeof(Word))
    *reinterpret_cast<Word*>(to) = *reinterpret_cast<const Word*>(from);
  while (size--) *to++ = *from++;
}

void CopyBackwards(uint8_t* to, const uint8_t* from, size_t size) {
  while (size >= sizeof(Chunk)) {
    size -= sizeof(Chunk);
    *reinterpret_cast<Chunk*>(to + size) = *reinterpret_cast<const Chunk*>(from + size);
  }
  while (size--) to[size] = from[size];
}

}  // namespace

void* memcpy(void* to, const void* from, size_t size) {
  CopyForwards(static_cast<uint8_t*>(to), static_cast<const uint8_t*>(from), size);
  return to;
}

void* memmove(void* to, const void* from, size_t size) {
  const bool overlaps_ahead = reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) < size;
  (overlaps_ahead ? CopyBackwards : CopyForwards)(static_cast<uint8_t*>(to),
                                                  static_cast<const uint8_t*>(from), size);
  return to;
}

void* memset(void* block, int value, size_t size) {
  auto* to = static_cast<uint8_t*>(block);
  const Chunk pattern = Chunk{} + static_cast<uint8_t>(value);
#pragma GCC unroll 4
  for (; size >= sizeof(Chunk); size -= sizeof(Chunk), to += sizeof(Chunk))
    *reinterpret_cast<Chunk*>(to) = pattern;
  while (size--) *to++ = static_cast<uint8_t>(value);
  return block;
}

int memcmp(const void* a, const void* b, size_t size) {
  const auto* left = static_cast<const uint8_t*>(a);
  const auto* right = static_cast<const uint8_t*>(b);
  for (size_t i = 0; i < size; ++i)
    if (left[i] != right[i]) return left[i] - right[i];
  return 0;
}

void* memchr(const void* block, int value, size_t size) {
  for (auto* byte = static_cast<const uint8_t*>(block); size--; ++byte)
    if (*byte == static_cast<uint8_t>(value)) return const_cast<uint8_t*>(byte);
  return nullptr;
}
