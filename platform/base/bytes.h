// Views of raw bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace foyer {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

template <typename T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

// The bytes of one object, as they lie in memory.
template <PlainData T>
ByteSpan BytesOf(const T& object) {
  return {reinterpret_cast<const uint8_t*>(&object), sizeof(T)};
}

template <PlainData T>
MutableByteSpan MutableBytesOf(T& object) {
  return {reinterpret_cast<uint8_t*>(&object), sizeof(T)};
}

// The bytes of the elements of a vector, string or span.
template <typename Range>
ByteSpan BytesOfElements(const Range& elements) {
  return {reinterpret_cast<const uint8_t*>(elements.data()), elements.size() * sizeof(*elements.data())};
}

inline Bytes ToBytes(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }

bool SameBytes(ByteSpan a, ByteSpan b);

// Clears a secret in a way that the optimiser may not remove.
void Wipe(void* data, size_t size);

// `alignment` is a power of two.
template <typename T>
constexpr T AlignUp(T value, std::type_identity_t<T> alignment) {
  return (value + alignment - 1) & ~(alignment - 1);
}

}  // namespace foyer
