#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "platform/gfx/color.h"
#include "platform/uefi/guid.h"
#include "toolkit/views/view.h"
#include "toolkit/widgets/style/property_id.h"

namespace foyer {

// Pixels along one axis. Style sheets give them for a 1024 x 768 screen; see WidgetProperty::Scaled.
template <typename Axis>
struct Length {
  constexpr Length(int32_t value) : pixels(value) {}     // NOLINT(google-explicit-constructor)
  constexpr operator int32_t() const { return pixels; }  // NOLINT(google-explicit-constructor)

  int32_t pixels;
};
using HorizontalLength = Length<struct HorizontalAxis>;
using VerticalLength = Length<struct VerticalAxis>;

// How a page container moves the focus when a descendant reports a direction. Left and Right always search
// among its children, except in the last mode.
enum class NavigationMode : uint8_t {
  Wrap = 0,            // All four directions search, and wrap around.
  WrapAtTopLevel = 1,  // The same, but a nested container passes the event on instead of wrapping.
  Row = 2,             // Up and Down are dropped, the ends pass the event on, Tab cycles.
  PassDown = 3,        // Left and Right wrap; Down is passed on and Up dropped.
  PassUp = 4,          // Left and Right wrap; Up is passed on and Down dropped.
  PassUpAndDown = 5,   // Left and Right wrap; Up and Down are passed on.
  Enclosed = 6,        // Up and Down are dropped, and so is a search that finds nothing.
  PassEverything = 7,
};

// Where a button shows its icon.
enum class IconPlacement : uint8_t { None = 0, Left = 1, Right = 2, Above = 3 };

// What a fan chart draws: a fan's curve, or a series of samples between 0 and `full_scale`.
struct ChartOptions {
  bool draws_curve = false;
  uint16_t full_scale = 0;
};

// The base of a record that is too large for a style sheet and that only its own widget knows. The record has
// to outlive the property.
struct PropertyBlock {};

// One style setting. Build and read it through the keys of style.h.
struct WidgetProperty {
  using Value = std::variant<bool, int32_t, uint16_t, gfx::Color, HorizontalLength, VerticalLength, Guid,
                             Alignment, NavigationMode, IconPlacement, ChartOptions, const PropertyBlock*>;

  template <typename T>
  constexpr std::optional<T> As() const {
    const T* held = std::get_if<T>(&value);
    return held ? std::optional<T>(*held) : std::nullopt;
  }

  // The property for the actual screen: lengths are scaled by their axis, everything else stays.
  WidgetProperty Scaled() const;

  PropertyId id = PropertyId::None;
  Value value;
};

// Properties in the order in which they apply: of two with one id, the later wins. A widget keeps no
// reference to the list.
using PropertyList = std::span<const WidgetProperty>;

}  // namespace foyer
