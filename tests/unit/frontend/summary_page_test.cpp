// The summary page and the fan page over the board's forms and its simulated sensors and fan chip, used
// through the real loops with keys and the pointer.
#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>

#include "board/hardware_monitor/simulation.h"
#include "board/inventory/parts.h"
#include "engine/state.h"
#include "engine/values/default_caches.h"
#include "frontend/board/tuning.h"
#include "frontend/board/working_variable.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/summary_page.h"
#include "frontend/run/setup_run.h"
#include "frontend/setup_state.h"
#include "platform/base/format.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/setup_entered.h"
#include "post_boot/vendor_var_cache.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/firmware/screen.h"
#include "tests/support/gui/gui_test.h"
#include "toolkit/widgets/displays/image_widget.h"
#include "toolkit/widgets/fan/fan_curve_chart.h"

efi::Status ImageMain(efi::Handle image, efi::SystemTable* system);

namespace foyer {
namespace {

class SummaryPage : public fake::GuiTest, public testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    fake::StartScreen();
    fake::SetScreenModes({{1024, GetParam()}});
    ASSERT_EQ(fake::GiveScreenADevicePath(), Status::Success);
    fake::InstallBoardForms();
    ASSERT_EQ(ImageMain(gImageHandle, gST), Status::Success);
    InstallVendorVarCacheProtocol();
    ASSERT_EQ(board::InstallHardwareMonitor(), Status::Success);
    ASSERT_EQ(board::InstallInventory(), Status::Success);
    ForgetOcSettings();
    Launch([] { StartGraphicalSetup(); });
    ASSERT_TRUE(IsRunning());
  }

  void Keep(const char* name) {
    if (const char* folder = std::getenv("FOYER_GALLERY"))
      SavePng(Format("%a/%a-%d.png", folder, name, GetParam()));
  }
};

TEST_P(SummaryPage, F7ShowsTheBoardAndItsLiveReadings) {
  Press(efi::ScanCode::F7);
  ASSERT_EQ(gShownTree, gKzPageRoot.get());
  EXPECT_EQ(gCurrentPageRoot, gKzPageRoot.get());
  for (const char16_t* text :
       {u"KAV Q101M-CORE SERIES", u"Speed: 1000 MHz", u"Memory: 8192 MB (DDR4 2133MHz)",
        u"DIMM_A2: Virtual 4096MB 2133MHz", u"M.2: N/A", u"VDDCR CPU Voltage", u"Normal"})
    EXPECT_TRUE(Shows(text)) << testing::PrintToString(std::u16string(text));
  // One sensor a second: after five the fans are read, and the history has its first sample.
  Wait(Seconds(6));
  Settle();
  EXPECT_TRUE(Shows(u"RPM"));
  const GuiNode* rows = FindNodeById(*gKzPageRoot, element::kKzFanRows);
  ASSERT_EQ(rows->children.size(), 3u);
  const auto icon = [&](size_t fan) {
    return static_cast<CImageWidget*>(FindNodeById(*rows->children[fan], element::kKzFanIcon)->widget());
  };
  EXPECT_TRUE(icon(0)->IsAnimating());
  // The second chassis fan is not connected: it stands still and says so.
  EXPECT_FALSE(icon(2)->IsAnimating());
  EXPECT_EQ(icon(2)->GetShownImageId(), 1837);
  const auto speed = fake::Gui::FindText(u"N/A");
  ASSERT_TRUE(speed);
  EXPECT_GT(speed->rect.left, rows->children[2]->view->GetBounds().left);
  auto* chart =
      static_cast<CFanCurveChart*>(FindNodeById(*gKzPageRoot, element::kKzTemperatureChart)->widget());
  EXPECT_GT(chart->GetSamples().back(), 0);
  EXPECT_EQ(StrayPixels(), kNone);
  Keep("summary");
}

TEST_P(SummaryPage, TheArrowsChangeTheModeThatLeavingThePageApplies) {
  Press(efi::ScanCode::F7);
  ASSERT_TRUE(Shows(u"Normal"));
  Click(u"Normal");
  Settle();
  EXPECT_TRUE(Shows(u"VORN Optimal"));
  EXPECT_EQ(gKzModeValue, 2);
  const uint8_t* mode = FindWorkingByte(kSetupVariable, 449);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(*mode, 1) << "not before the page is left or saved";
  Press(efi::ScanCode::F7);
  EXPECT_EQ(gShownTree, gAdvancedFrameRoot.get());
  EXPECT_EQ(gKzModeValue, 2);
  mode = FindWorkingByte(kSetupVariable, 449);
  EXPECT_EQ(*mode, 2);
  EXPECT_TRUE(gResetPending);
}

TEST_P(SummaryPage, ASettingChangedByHandMakesTheModeCustomized) {
  for (const size_t offset : {8u, 13u}) {
    Press(efi::ScanCode::F7);
    ASSERT_EQ(gShownTree, gKzPageRoot.get());
    EXPECT_FALSE(Shows(u"Customized"));
    Press(efi::ScanCode::F7);
    uint8_t* byte = FindWorkingByte(kOcSettingsVariable, offset);
    ASSERT_NE(byte, nullptr);
    *byte ^= 1;
    Press(efi::ScanCode::F7);
    EXPECT_TRUE(Shows(u"Customized")) << offset;
    *byte ^= 1;
    Press(efi::ScanCode::F7);
    RememberOcSettings();
    SetTuningMode(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SummaryPage, testing::Values(768u, 600u),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace foyer
