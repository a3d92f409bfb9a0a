#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/firmware/firmware.h"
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

  // Where a test keeps the pictures of its screens, to be looked at: in the build folder, never the tree.
  static std::string PicturePath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(kGeneratedFolder) / "dialog_pictures";
    std::filesystem::create_directories(folder);
    return folder / (name + ".png");
  }
};

// The nine languages of setup, for tests that look at screens in each: the parameter is the code, and the
// test's name the code without its dash.
inline constexpr const char* kLanguages[] = {"en-US", "fr-FR", "zh-cht", "chs",  "ja-JP",
                                             "de-DE", "es-ES", "ru-RU",  "ko-KR"};
inline std::string LanguageTestName(const testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  std::erase(name, '-');
  return name;
}

}  // namespace fake
