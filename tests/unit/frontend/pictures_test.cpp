// Setup's main screens, reached by keys as a person reaches them, compared with pictures of how they look.
// A change in how the screen is drawn has to leave every one of them as it was: to the pixel, but for the
// rounding of colours that were blended in another order.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/dialogs/save_review.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/summary_page.h"
#include "frontend/setup_state.h"
#include "tests/support/graphics_resources.h"
#include "tests/support/gui/gui_test.h"
#include "tests/unit/frontend/setup_start.h"
#include "toolkit/images/image_decoder.h"

namespace foyer {
namespace {

using efi::ScanCode;

// With it set, the test writes the pictures that it compares with, from the code as it stands.
constexpr char kMakePictures[] = "FOYER_MAKE_PICTURES";
// How far a colour channel may be off where blending in another order rounded it otherwise.
constexpr int kRoundingLevels = 1;

std::filesystem::path ReferencePath(const std::string& name) {
  return std::filesystem::path(fake::kSourceFolder) / "tests/unit/frontend/pictures" / (name + ".png");
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int ChannelDistance(gfx::Color a, gfx::Color b) {
  const auto apart = [](int x, int y) { return x > y ? x - y : y - x; };
  return std::max({apart(gfx::RedOf(a), gfx::RedOf(b)), apart(gfx::GreenOf(a), gfx::GreenOf(b)),
                   apart(gfx::BlueOf(a), gfx::BlueOf(b))});
}

class Pictures : public fake::GuiTest {
 protected:
  // The screen as it reached the display, and as it is when drawn afresh, against the picture of `name`.
  static void ExpectLooksAsBefore(const std::string& name) {
    EXPECT_EQ(StrayPixels(), kNone) << name << ": drawn afresh, the screen differs from what was sent";
    const gfx::Bitmap screen = fake::CaptureScreen();
    if (std::getenv(kMakePictures)) {
      ASSERT_TRUE(fake::SavePng(screen, ReferencePath(name))) << name;
      return;
    }
    const Result<gfx::Bitmap> reference = DecodeImage(ReadFile(ReferencePath(name)));
    ASSERT_TRUE(reference) << name << ": no picture; " << kMakePictures << "=1 makes them";
    ASSERT_EQ(reference->bounds(), screen.bounds()) << name;

    int rounded = 0;
    gfx::Rect different;
    for (int y = 0; y < screen.height(); ++y) {
      for (int x = 0; x < screen.width(); ++x) {
        const int distance = ChannelDistance(screen.at(x, y), reference->at(x, y));
        if (distance > kRoundingLevels) different = different.Union(gfx::Rect::FromSize(x, y, 1, 1));
        if (distance == kRoundingLevels) ++rounded;
      }
    }
    EXPECT_EQ(different, kNone) << name << " looks otherwise; it is in " << PicturePath(name + "-now");
    if (!different.empty()) SavePng(PicturePath(name + "-now"));
    RecordProperty(name + "_rounded_pixels", rounded);
  }
};

TEST_F(Pictures, TheFrameADropDownTheReviewTheSummaryAndTheFans) {
  ASSERT_NO_FATAL_FAILURE(StartSetupIn("en-US"));
  ExpectLooksAsBefore("frame");

  Press(ScanCode::Right);
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Manual")) << "the first row's list is open";
  ExpectLooksAsBefore("drop_down");
  Press(ScanCode::Escape);
  Press(u'+');
  Press(ScanCode::F10);
  ASSERT_EQ(gShownTree, CurrentRun().gSaveReviewRoot.get());
  ExpectLooksAsBefore("review");
  Press(ScanCode::Escape);
  ASSERT_EQ(gShownTree, gAdvancedFrameRoot.get());

  Press(ScanCode::F7);
  ASSERT_EQ(gShownTree, gKzPageRoot.get());
  ExpectLooksAsBefore("summary");
  Press(ScanCode::F7);
  Press(ScanCode::F6);
  ASSERT_EQ(gShownTree, gFanPageRoot.get());
  ExpectLooksAsBefore("fans");
}

TEST_F(Pictures, ASubPageInJapanese) {
  ASSERT_NO_FATAL_FAILURE(StartSetupIn("ja-JP"));
  Press(ScanCode::Right);
  Press(ScanCode::Right);
  const uint16_t advanced = FrameState().gShownPageId;
  Press(u'\r');
  ASSERT_NE(FrameState().gShownPageId, advanced);
  ExpectLooksAsBefore("sub_page_ja");
}

}  // namespace
}  // namespace foyer
