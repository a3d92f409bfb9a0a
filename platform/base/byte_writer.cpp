#include "platform/base/byte_writer.h"

#include <cstring>

#include "platform/base/panic.h"

namespace foyer {

ByteWriter& ByteWriter::Unsigned(uint64_t value, size_t width) {
  Require(width <= sizeof(value), "a number is wider than 8 bytes");
  return Bytes(BytesOf(value).first(width));
}

ByteWriter& ByteWriter::Bytes(ByteSpan bytes) {
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return *this;
}

ByteWriter& ByteWriter::Zeros(size_t count) {
  data_.resize(data_.size() + count);
  return *this;
}

ByteWriter& ByteWriter::Utf16Field(std::u16string_view text, size_t characters) {
  if (characters == 0) return *this;
  text = text.substr(0, characters - 1);
  return Utf16(text).Zeros((characters - text.size()) * sizeof(char16_t));
}

void ByteWriter::PatchBytes(size_t offset, ByteSpan bytes) {
  Require(offset <= size() && bytes.size() <= size() - offset, "a patch lies outside the written bytes");
  std::memcpy(data_.data() + offset, bytes.data(), bytes.size());
}

}  // namespace foyer
