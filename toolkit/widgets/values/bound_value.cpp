#include "toolkit/widgets/values/bound_value.h"

#include <algorithm>

namespace foyer {
namespace {

// The leading bytes as a T, of which those that `bytes` is too short for are zero.
template <typename T>
T Load(ByteSpan bytes) {
  T value{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof(T)), reinterpret_cast<uint8_t*>(&value));
  return value;
}

template <typename Sequence>
Sequence LoadAll(ByteSpan bytes) {
  using Element = typename Sequence::value_type;
  Sequence elements;
  for (; bytes.size() >= sizeof(Element); bytes = bytes.subspan(sizeof(Element))) {
    elements.push_back(Load<Element>(bytes));
  }
  return elements;
}

void Store(std::vector<uint8_t>& bytes, const void* data, size_t size) {
  std::copy_n(static_cast<const uint8_t*>(data), std::min(size, bytes.size()), bytes.begin());
}

}  // namespace

BoundValue BoundValue::FromBytes(ValueType type, ByteSpan bytes) {
  if (IsNumber(type)) return Number(Load<uint64_t>(bytes.first(std::min(bytes.size(), NumberWidth(type)))));
  switch (type) {
    case ValueType::Choice:
      return Number(Load<uint16_t>(bytes));
    case ValueType::Boolean:
      return Number(Load<uint8_t>(bytes));
    case ValueType::Text:
    case ValueType::Password:
    case ValueType::DisplayText:
    case ValueType::ReadOut: {
      const auto units = LoadAll<std::u16string>(bytes);
      return Text(std::u16string_view(units).substr(0, units.find(u'\0')));
    }
    case ValueType::Date:
    case ValueType::Time:
    case ValueType::HourMinute:
      return Time(Load<efi::Time>(bytes));
    case ValueType::IdList:
      return Ids(LoadAll<IdList>(bytes));
    default:
      return {};
  }
}

std::vector<uint8_t> BoundValue::ToBytes(size_t width) const {
  std::vector<uint8_t> bytes(width);
  if (const auto value = number()) Store(bytes, &*value, sizeof(*value));
  if (text()) Store(bytes, text()->data(), text()->size() * sizeof(char16_t));
  if (time()) Store(bytes, time(), sizeof(efi::Time));
  if (ids()) Store(bytes, ids()->data(), ids()->size() * sizeof(uint16_t));
  return bytes;
}

std::optional<uint64_t> BoundValue::number() const {
  const uint64_t* held = std::get_if<uint64_t>(&value_);
  return held ? std::optional(*held) : std::nullopt;
}

}  // namespace foyer
