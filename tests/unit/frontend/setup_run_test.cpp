// The road into setup: the mode, the scale, and the pointer that it cannot do without.
#include <gmock/gmock.h>

#include "engine/graphics_screen.h"
#include "engine/state.h"
#include "engine/upcalls.h"
#include "frontend/run/setup_run.h"
#include "platform/uefi/protocol.h"
#include "post_boot/upcalls.h"
#include "tests/support/firmware/pointer.h"
#include "tests/support/firmware/screen.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/input/pointer_device.h"
#include "toolkit/views/desktop_widget.h"

namespace foyer {
namespace {

// Covers what happens before the first page: choosing a graphics mode, deriving the scale from it,
// ending without a pointer, and reading the pointer's changes. A ModeCase gives the modes on
// offer, in order, with the mode and scale to expect. The cases run one after another over the
// same globals, so their order matters. The pointer test sets the fake's state directly and
// compares what the device reports.
struct ModeCase {
  const char* what;
  std::vector<fake::Resolution> modes;
  fake::Resolution chosen;
  float scale_x;
  float scale_y;
};

TEST(SetupRun, TakesTheFirstModeOf1024PixelsAndScalesByTheOneInForce) {
  fake::StartScreen();
  gGraphicsOutput = LocateProtocol<efi::GraphicsOutputProtocol>();
  ASSERT_NE(gGraphicsOutput, nullptr);
  const ModeCase cases[] = {
      {"the design size", {{800, 600}, {1024, 768}, {1024, 600}}, {1024, 768}, 1, 1},
      {"a short first match", {{1024, 600}, {1024, 768}}, {1024, 600}, 1, 0.78125F},
      {"no match", {{1920, 1080}, {800, 600}}, {1920, 1080}, 1.875F, 1.40625F},
      // A run after a scaled one keeps nothing of its scale.
      {"the design size again", {{1024, 768}}, {1024, 768}, 1, 1},
  };
  for (const ModeCase& test : cases) {
    fake::SetScreenModes(test.modes);
    gSetupGraphicsOutput = gGraphicsOutput;
    SetSetupGraphicsMode();
    ASSERT_TRUE(GetDesktopWidget().Open(gSetupGraphicsOutput)) << test.what;
    EXPECT_EQ(gScreenWidth, static_cast<int>(test.chosen.width)) << test.what;
    EXPECT_EQ(gScreenHeight, static_cast<int>(test.chosen.height)) << test.what;
    // Width is scaled against 1024 and height against 768: 1920 / 1024 is 1.875, 1080 / 768 is
    // 1.40625, and 600 / 768 is 0.78125.
    EXPECT_FLOAT_EQ(gGuiScaleX, test.scale_x) << test.what;
    EXPECT_FLOAT_EQ(gGuiScaleY, test.scale_y) << test.what;
    // Closed so that the next case opens the desktop afresh in its own mode.
    GetDesktopWidget().Close();
  }
}

TEST(SetupRun, WithoutAPointerThereIsNoSetupAndNothingIsDrawn) {
  fake::StartScreen();
  // Set to zero after the screen has started, so that the count covers the run alone.
  fake::gScreen.pixels_sent = 0;
  EXPECT_EQ(RunGraphicalSetup(), Status::NotFound);
  EXPECT_FALSE(gInSetup);
  EXPECT_EQ(fake::gScreen.pixels_sent, 0U);
}

TEST(PointerDevice, ReportsChangesOnlyWithTheFlagOfTheirButton) {
  fake::InstallPointer();
  auto* input = LocateProtocol<PointerInputProtocol>();
  ASSERT_NE(input, nullptr);
  CPointerDevice device(input, 1024, 768);
  EXPECT_EQ(fake::gPointer.mode, PointerMode::On);
  EXPECT_EQ(fake::gPointer.range, (gfx::Rect{0, 0, 1024, 768}));

  fake::gPointer.position = {10, 20};
  const auto moved = device.ReadState();
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->position, (gfx::Point{10, 20}));
  EXPECT_EQ(moved->button, PointerButton::None);
  EXPECT_FALSE(device.ReadState()) << "nothing changed";

  // The position stays the same, so each report comes from the button. None comes last because a
  // release is a change too.
  for (const PointerButton button : {PointerButton::Left, PointerButton::Right, PointerButton::Middle,
                                     PointerButton::WheelUp, PointerButton::WheelDown, PointerButton::None}) {
    fake::gPointer.button = button;
    const auto pressed = device.ReadState();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->button, button);
  }
  // Without a protocol there is no state to report, and reading must cope with that.
  EXPECT_FALSE(CPointerDevice(nullptr, 1024, 768).ReadState());
}

}  // namespace
}  // namespace foyer
