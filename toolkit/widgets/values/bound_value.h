#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"
#include "toolkit/widgets/values/value_type.h"

namespace foyer {

// What a widget shows, edits and reports: nothing, a number (also a flag or an option's index), a text, a
// date and time, or a list of ids.
class BoundValue {
 public:
  using IdList = std::vector<uint16_t>;

  BoundValue() = default;
  // A negative number is held in two's complement.
  static BoundValue Number(uint64_t number) { return BoundValue(number); }
  static BoundValue Text(std::u16string_view text) { return BoundValue(std::u16string(text)); }
  // Takes a made text over rather than copying it.
  static BoundValue Text(std::u16string&& text) { return BoundValue(std::move(text)); }
  static BoundValue Text(const char16_t* text) { return Text(std::u16string_view(text)); }
  static BoundValue Time(const efi::Time& time) { return BoundValue(time); }
  static BoundValue Ids(IdList ids) { return BoundValue(std::move(ids)); }

  // Reads the storage of a question as a value of `type`. A text ends at its terminator or with the bytes.
  static BoundValue FromBytes(ValueType type, ByteSpan bytes);

  // The value as `width` bytes of a question's storage, cut off or filled up with zeros.
  std::vector<uint8_t> ToBytes(size_t width) const;

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }

  // Each gives the value if it is of that sort, and nothing otherwise.
  std::optional<uint64_t> number() const;
  const std::u16string* text() const { return std::get_if<std::u16string>(&value_); }
  const efi::Time* time() const { return std::get_if<efi::Time>(&value_); }
  const IdList* ids() const { return std::get_if<IdList>(&value_); }

 private:
  using Variant = std::variant<std::monostate, uint64_t, std::u16string, efi::Time, IdList>;

  explicit BoundValue(Variant value) : value_(std::move(value)) {}

  Variant value_;
};

}  // namespace foyer
