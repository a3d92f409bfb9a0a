// IPv4 addresses written as text.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/text.h"
#include "platform/uefi/protocols/ipv4.h"

namespace foyer {

constexpr bool IsAddressBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Four decimal parts of at most 255, separated by dots. Blanks may come before, and after the last part
// anything that starts with a blank.
constexpr std::optional<efi::Ipv4Address> ParseDottedQuad(std::string_view text) {
  constexpr unsigned kLargestPart = 255;
  constexpr unsigned kDecimal = 10;
  size_t at = 0;
  while (at < text.size() && IsAddressBlank(text[at])) ++at;
  efi::Ipv4Address address{};
  for (size_t part = 0; part < sizeof(address.bytes); ++part) {
    if (part > 0 && (at >= text.size() || text[at++] != '.')) return std::nullopt;
    if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
    unsigned value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      value = value * kDecimal + static_cast<unsigned>(text[at] - '0');
      if (value > kLargestPart) return std::nullopt;
    }
    address.bytes[part] = static_cast<uint8_t>(value);
  }
  if (at < text.size() && !IsAddressBlank(text[at])) return std::nullopt;
  return address;
}

}  // namespace foyer
