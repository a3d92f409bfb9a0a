#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/gui/gui.h"

namespace gfx {

inline void PrintTo(const Point& point, std::ostream* out) {
  *out << '(' << point.x << ", " << point.y << ')';
}
inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}

}  // namespace gfx

namespace fake {

// The base of tests that use the screen. Begin with OpenDesktop or Launch.
class GuiTest : public testing::Test, public Gui {
 protected:
  static constexpr gfx::Rect kNone{};
};

}  // namespace fake
