#pragma once

#include <string_view>
#include <utility>

#include "platform/base/bytes.h"

namespace foyer {

// Builds a stored or wire format. Numbers are little-endian unless their name says otherwise.
class ByteWriter {
 public:
  size_t size() const { return data_.size(); }
  ByteSpan span() const { return data_; }
  std::vector<uint8_t> Take() { return std::move(data_); }

  template <PlainData T>
  ByteWriter& Write(const T& value) {
    return Bytes(BytesOf(value));
  }
  ByteWriter& U8(uint8_t value) { return Write(value); }
  ByteWriter& U16(uint16_t value) { return Write(value); }
  ByteWriter& U24(uint32_t value) { return Unsigned(value, 3); }
  ByteWriter& U32(uint32_t value) { return Write(value); }
  ByteWriter& U64(uint64_t value) { return Write(value); }
  ByteWriter& BigU16(uint16_t value) { return Write(__builtin_bswap16(value)); }
  ByteWriter& BigU32(uint32_t value) { return Write(__builtin_bswap32(value)); }
  // The low `width` bytes of a number, 8 at most.
  ByteWriter& Unsigned(uint64_t value, size_t width);

  ByteWriter& Bytes(ByteSpan bytes);
  ByteWriter& Zeros(size_t count);
  // Pads with zeros to a multiple of a power of two.
  ByteWriter& Align(size_t alignment) { return Zeros(AlignUp(size(), alignment) - size()); }

  ByteWriter& Ascii(std::string_view text) { return Bytes(BytesOfElements(text)); }
  ByteWriter& AsciiZ(std::string_view text) { return Ascii(text).U8(0); }
  ByteWriter& Utf16(std::u16string_view text) { return Bytes(BytesOfElements(text)); }
  ByteWriter& Utf16Z(std::u16string_view text) { return Utf16(text).U16(0); }
  // A zero-filled field of `characters` UTF-16 units; the text is cut so that its NUL fits.
  ByteWriter& Utf16Field(std::u16string_view text, size_t characters);

  // Overwrites a value written earlier, such as a length that is known only at the end.
  template <PlainData T>
  void Patch(size_t offset, const T& value) {
    PatchBytes(offset, BytesOf(value));
  }

 private:
  void PatchBytes(size_t offset, ByteSpan bytes);

  std::vector<uint8_t> data_;
};

}  // namespace foyer
