#pragma once

#include <cstring>
#include <string>

#include "platform/base/bytes.h"

namespace foyer {

// Reads bytes that came from outside, and cannot leave its span. A read that does not fit gives zero or an
// empty result and fails the reader for good, so a parser reads on and tests `ok()` once.
// Numbers are little-endian unless their name says otherwise.
class ByteReader {
 public:
  ByteReader() = default;
  ByteReader(ByteSpan data) : data_(data) {}
  ByteReader(const std::vector<uint8_t>& data) : data_(data) {}

  bool ok() const { return ok_; }
  bool empty() const { return remaining() == 0; }
  size_t position() const { return position_; }
  size_t remaining() const { return data_.size() - position_; }

  template <PlainData T>
  T Read() {
    T value{};
    if (const ByteSpan bytes = Bytes(sizeof(T)); !bytes.empty()) std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }
  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U24() { return static_cast<uint32_t>(Unsigned(3)); }
  uint32_t U32() { return Read<uint32_t>(); }
  uint64_t U64() { return Read<uint64_t>(); }
  uint16_t BigU16() { return __builtin_bswap16(U16()); }
  uint32_t BigU32() { return __builtin_bswap32(U32()); }
  // A number that is `width` bytes wide, 8 at most.
  uint64_t Unsigned(size_t width);

  ByteSpan Bytes(size_t count) {
    if (count > remaining()) return Fail(), ByteSpan{};
    position_ += count;
    return data_.subspan(position_ - count, count);
  }
  ByteSpan Rest() { return Bytes(remaining()); }
  // A reader of the next `count` bytes; it starts out failed when they are not there.
  ByteReader Sub(size_t count);

  // Texts that end in a NUL, which is consumed and must be there.
  std::u16string Utf16Z();
  std::string AsciiZ();
  // A field of `characters` UTF-16 units, up to its first NUL if it has one.
  std::u16string Utf16Field(size_t characters);

  ByteReader& Skip(size_t count) { return Bytes(count), *this; }
  // Moves to an offset from the start of the span.
  ByteReader& Seek(size_t offset);

  void Fail() {
    ok_ = false;
    position_ = data_.size();
  }

 private:
  ByteSpan data_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace foyer
