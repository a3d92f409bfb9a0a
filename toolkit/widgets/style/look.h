#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace foyer {

// The five ways in which a widget can look. Style sheets give colours and pictures for each.
enum class Look : uint8_t { Normal, Focused, Disabled, Hover, HoverFocused };

inline constexpr std::array kAllLooks = {Look::Normal, Look::Focused, Look::Disabled, Look::Hover,
                                         Look::HoverFocused};

// One T for each look, in the order of the enumerators.
template <typename T>
struct PerLook {
  constexpr T& operator[](Look look) { return values[static_cast<size_t>(look)]; }
  constexpr const T& operator[](Look look) const { return values[static_cast<size_t>(look)]; }

  std::array<T, kAllLooks.size()> values{};
};

}  // namespace foyer
