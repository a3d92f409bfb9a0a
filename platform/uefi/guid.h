#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

namespace efi {

struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];

  constexpr bool operator==(const Guid&) const = default;
  constexpr auto operator<=>(const Guid&) const = default;
};
static_assert(sizeof(Guid) == 16);

inline namespace literals {

// Never defined: reaching it fails the compilation of a malformed literal.
void MalformedGuidLiteral();

// A GUID in its registry form: "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid.
consteval Guid operator""_guid(const char* text, size_t length) {
  if (length != sizeof("00000000-0000-0000-0000-000000000000") - 1) MalformedGuidLiteral();
  const auto take = [&text]<typename T>(T& field) {
    if (*text == '-') ++text;
    for (size_t i = 0; i < 2 * sizeof(T); ++i, ++text) {
      const char letter = static_cast<char>(*text | ('a' - 'A'));
      const bool decimal = *text >= '0' && *text <= '9';
      if (!decimal && (letter < 'a' || letter > 'f')) MalformedGuidLiteral();
      field = static_cast<T>(field << 4 | (decimal ? *text - '0' : letter - 'a' + 0xA));
    }
  };
  Guid guid{};
  take(guid.data1);
  take(guid.data2);
  take(guid.data3);
  for (uint8_t& byte : guid.data4) take(byte);
  return guid;
}

}  // namespace literals
}  // namespace efi

namespace foyer {
using efi::Guid;
using namespace efi::literals;
}  // namespace foyer
