#pragma once

#include <cstddef>
#include <cstdint>

namespace foyer {

// How a widget reads and shows its bound value.
enum class ValueType : uint32_t {
  None = 0,
  Unsigned8 = 101,
  Unsigned16 = 102,
  Unsigned32 = 103,
  Unsigned64 = 104,
  Text = 105,
  Choice = 106,  // The index of an entry of the option list.
  Boolean = 107,
  Date = 108,
  Time = 109,
  Signed8 = 110,
  Signed16 = 111,
  Signed32 = 112,
  Signed64 = 113,
  Password = 114,
  DisplayText = 115,
  HourMinute = 116,
  ReadOut = 117,  // A text that its widget shows as it is, without a conversion.
  IdList = 202,   // The ids of a reorderable list's items.
};

// Which value details go with a bound value.
enum class ValueKind : uint32_t {
  None = 0,
  DateTimeField = 111,
  LengthRange = 201,
  OptionList = 202,
  SignedRange8 = 204,
  SignedRange16 = 205,
  SignedRange32 = 206,
  SignedRange64 = 207,
  UnsignedRange8 = 208,
  UnsignedRange16 = 209,
  UnsignedRange32 = 210,
  UnsignedRange64 = 211,
  Progress = 212,  // Has no details.
};

// The base in which a number is shown and typed. The values are the display flags of a numeric question.
enum class NumberDisplay : uint8_t { Signed = 0x00, Unsigned = 0x10, Hexadecimal = 0x20 };

// The size in bytes of a number of this type; 0 if the type is no number.
constexpr size_t NumberWidth(ValueType type) {
  switch (type) {
    case ValueType::Unsigned8:
    case ValueType::Signed8:
      return sizeof(uint8_t);
    case ValueType::Unsigned16:
    case ValueType::Signed16:
      return sizeof(uint16_t);
    case ValueType::Unsigned32:
    case ValueType::Signed32:
      return sizeof(uint32_t);
    case ValueType::Unsigned64:
    case ValueType::Signed64:
      return sizeof(uint64_t);
    default:
      return 0;
  }
}

constexpr bool IsNumber(ValueType type) { return NumberWidth(type) != 0; }

constexpr bool IsSignedNumber(ValueType type) {
  return type >= ValueType::Signed8 && type <= ValueType::Signed64;
}

}  // namespace foyer
