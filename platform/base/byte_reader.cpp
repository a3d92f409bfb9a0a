#include "platform/base/byte_reader.h"

namespace foyer {
namespace {

template <typename Char>
std::basic_string<Char> ReadTerminated(ByteReader& in) {
  std::basic_string<Char> text;
  while (const auto character = in.Read<Char>()) text += character;
  if (!in.ok()) text.clear();
  return text;
}

}  // namespace

uint64_t ByteReader::Unsigned(size_t width) {
  uint64_t value = 0;
  if (width > sizeof(value)) Fail();
  if (const ByteSpan bytes = Bytes(width); !bytes.empty()) std::memcpy(&value, bytes.data(), bytes.size());
  return value;
}

ByteReader ByteReader::Sub(size_t count) {
  ByteReader sub(Bytes(count));
  sub.ok_ = ok_;
  return sub;
}

std::u16string ByteReader::Utf16Z() { return ReadTerminated<char16_t>(*this); }

std::string ByteReader::AsciiZ() { return ReadTerminated<char>(*this); }

std::u16string ByteReader::Utf16Field(size_t characters) {
  if (characters > remaining()) Fail();
  ByteReader field = Sub(characters * sizeof(char16_t));
  std::u16string text;
  while (const auto character = field.Read<char16_t>()) text += character;
  return text;
}

ByteReader& ByteReader::Seek(size_t offset) {
  if (ok_ && offset <= data_.size())
    position_ = offset;
  else
    Fail();
  return *this;
}

}  // namespace foyer
