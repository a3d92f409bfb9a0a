// printf-style formatting that knows the type and number of its arguments, so no format can read what was not
// passed:  %[-][0][width][.precision][l]conversion
//   %d %u  a number, signed if its type is     %x %X  lower- and upper-case hexadecimal     %p  a pointer
//   %s %a  a UTF-16 or an ASCII text           %c     a character
//   %r     a status                            %g     a GUID                                %%  a percent
//   sign
// A conversion without an argument prints nothing.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/uefi/guid.h"
#include "platform/uefi/status.h"

namespace foyer {

struct FormatArgument {
  enum class Kind : uint8_t { Unsigned, Signed, Ascii, Utf16, Guid };

  template <typename T>
  requires std::is_integral_v<T> FormatArgument(T value)
      : kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
        number(static_cast<uint64_t>(value)),
        size(sizeof(T)) {}
  template <typename T>
  requires std::is_enum_v<T> FormatArgument(T value)
      : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}
  FormatArgument(const void* pointer) : FormatArgument(reinterpret_cast<uintptr_t>(pointer)) {}
  FormatArgument(std::string_view text) : kind(Kind::Ascii), data(text.data()), size(text.size()) {}
  FormatArgument(std::u16string_view text) : kind(Kind::Utf16), data(text.data()), size(text.size()) {}
  FormatArgument(const std::string& text) : FormatArgument(std::string_view(text)) {}
  FormatArgument(const std::u16string& text) : FormatArgument(std::u16string_view(text)) {}
  FormatArgument(const char* text) : FormatArgument(std::string_view(text ? text : "")) {}
  FormatArgument(const char16_t* text) : FormatArgument(std::u16string_view(text ? text : u"")) {}
  FormatArgument(const efi::Guid& guid) : kind(Kind::Guid), data(&guid) {}

  Kind kind;
  uint64_t number = 0;
  const void* data = nullptr;
  size_t size = 0;  // Bytes of a number, characters of a text.
};

using FormatArguments = std::initializer_list<FormatArgument>;

std::u16string FormatList(std::u16string_view format, FormatArguments arguments);
std::string FormatList(std::string_view format, FormatArguments arguments);
// Allocates nothing. The text is cut to fit the buffer, and always terminated; returns its length.
size_t FormatInto(std::span<char> buffer, std::string_view format, FormatArguments arguments);

template <typename... Args>
std::u16string Format(std::u16string_view format, const Args&... arguments) {
  return FormatList(format, {FormatArgument(arguments)...});
}

template <typename... Args>
std::string Format(std::string_view format, const Args&... arguments) {
  return FormatList(format, {FormatArgument(arguments)...});
}

}  // namespace foyer
