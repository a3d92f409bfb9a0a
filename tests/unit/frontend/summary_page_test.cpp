// The summary page and the fan page over the board's forms and its simulated sensors and fan chip, used
// through the real loops with keys and the pointer.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "board/hardware_monitor/simulation.h"
#include "board/inventory/parts.h"
#include "engine/state.h"
#include "engine/strings/languages.h"
#include "engine/values/default_caches.h"
#include "engine/values/setup_actions.h"
#include "frontend/board_specific/tuning.h"
#include "frontend/board_specific/working_variable.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/summary_page.h"
#include "frontend/pages/summary_style.h"
#include "frontend/run/page_set_start.h"
#include "frontend/run/setup_run.h"
#include "frontend/setup_state.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/hw_monitor_sensor.h"
#include "platform/protocols/setup_entered.h"
#include "platform/uefi/boot_names.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/device_path.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/variable.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/boot/option_variables.h"
#include "post_boot/vendor_var_cache.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/firmware/screen.h"
#include "tests/support/gui/gui_test.h"
#include "toolkit/widgets/displays/image_widget.h"
#include "toolkit/widgets/fan/fan_curve_chart.h"

// Starts the complete setup over simulated sensors, parts and boot options, then uses the summary
// page, the fan page and the monitor panel at two screen heights. SummaryPage's fixture prepares
// the variables, screen and devices before it starts the image and launches the loop;
// SummaryBootList adds boot options through the PrepareBoard hook. Tests override a sensor, wait
// for a round of readings, let the screen settle and then look at texts, pixels and the number of
// pixels sent. Settings are followed from the page into the working values, and from there into
// the stored variables when they are saved.
efi::Status ImageMain(efi::Handle image, efi::SystemTable* system);

namespace foyer {
namespace {

// The parameter is the height of the screen, 768 or 600; the width stays 1024.
class SummaryPage : public fake::GuiTest, public testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    // Comes first, so that boot options written by a derived fixture are there when
    // EnumerateLoadOptions reads them further down.
    PrepareBoard();
    // The languages that the board's factory settings offer.
    static constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
    WriteVariable(kPlatformLangCodesVariable, kVolatileRuntime, BytesOf(kLanguages));
    gLanguages.clear();
    fake::StartScreen();
    fake::SetScreenModes({{1024, GetParam()}});
    // Setup looks for the display among the devices.
    static constexpr uint8_t kEndOfPath[] = {0x7F, 0xFF, 4, 0};
    efi::Handle display = LocateHandles<efi::GraphicsOutputProtocol>().front();
    // The handle database keeps the pointer and not a copy, which is why the path is static and
    // outlives SetUp.
    ASSERT_EQ(gBS->InstallProtocolInterface(&display, &efi::DevicePathProtocol::kGuid,
                                            efi::InterfaceType::Native, const_cast<uint8_t*>(kEndOfPath)),
              Status::Success);
    fake::InstallBoardForms();
    ASSERT_EQ(ImageMain(gImageHandle, gST), Status::Success);
    InstallVendorVarCacheProtocol();
    ASSERT_EQ(board::InstallHardwareMonitor(), Status::Success);
    ASSERT_EQ(board::InstallInventory(), Status::Success);
    ASSERT_EQ(EnumerateLoadOptions(), Status::Success);
    // Drops the settings remembered by an earlier test. The mode is judged against them, and stale
    // ones could make an untouched board look customized.
    ForgetOcSettings();
    Launch([] { StartGraphicalSetup(); });
    ASSERT_TRUE(IsRunning());
  }

  virtual void PrepareBoard() {}

  void Keep(const char* name) {
    // Pictures are saved only when FOYER_GALLERY names a folder. The height is part of the file
    // name, as in summary-768.png, so the two screens do not overwrite each other's pictures.
    if (const char* folder = std::getenv("FOYER_GALLERY"))
      SavePng(Format("%a/%a-%d.png", folder, name, GetParam()));
  }
};

TEST_P(SummaryPage, IsFilledOnceTheFirstPageHasShownAndTheScreenIsCalm) {
  Settle();
  // The page exists and is filled although it is not the one on the screen; the user has not asked
  // for it yet.
  EXPECT_NE(gShownTree, CurrentRun().gKzPageRoot.get());
  EXPECT_TRUE(CurrentRun().gKzPageRoot);
  EXPECT_FALSE(KzPage().fill_put_off);
  // Nothing is filled twice: a second start of the pages in the run only shows them.
  const GuiNode* page = CurrentRun().gKzPageRoot.get();
  Do([] { StartSetupPages(); });
  Settle();
  // The same address shows that the second start did not build the page again.
  EXPECT_EQ(CurrentRun().gKzPageRoot.get(), page);
}

TEST_P(SummaryPage, F7ShowsTheBoardAndItsLiveReadings) {
  Press(efi::ScanCode::F7);
  ASSERT_EQ(gShownTree, CurrentRun().gKzPageRoot.get());
  EXPECT_EQ(CurrentRun().gCurrentPageRoot, CurrentRun().gKzPageRoot.get());
  for (const char16_t* text :
       {u"KAV Q101M-CORE SERIES", u"Speed: 1000 MHz", u"Memory: 8192 MB (DDR4 2133MHz)",
        u"DIMM_A2: Virtual 4096MB 2133MHz", u"M.2: N/A", u"VDDCR CPU Voltage", u"Normal"})
    EXPECT_TRUE(Shows(text)) << testing::PrintToString(std::u16string(text));
  // One sensor a second: after five the fans are read, and the history has its first sample.
  Wait(Seconds(6));
  Settle();
  EXPECT_TRUE(Shows(u"RPM"));
  const GuiNode* rows = FindNodeById(*CurrentRun().gKzPageRoot, SummaryElement::FanRows);
  // One row for each fan, in a fixed order: the tests take index 0 as the CPU fan and index 2 as
  // the second chassis fan.
  ASSERT_EQ(rows->children.size(), 3u);
  const auto icon = [&](size_t fan) {
    return static_cast<CImageWidget*>(FindNodeById(*rows->children[fan], SummaryElement::FanIcon)->widget());
  };
  EXPECT_TRUE(icon(0)->IsAnimating());
  // The second chassis fan is not connected: it stands still and says so.
  EXPECT_FALSE(icon(2)->IsAnimating());
  // The same picture that the stopped fans show in the test after the next helper.
  EXPECT_EQ(icon(2)->GetShownImageId(), 1837);
  const auto speed = fake::Gui::FindText(u"N/A");
  ASSERT_TRUE(speed);
  EXPECT_GT(speed->rect.left, rows->children[2]->view->GetBounds().left);
  auto* chart = static_cast<CFanCurveChart*>(
      FindNodeById(*CurrentRun().gKzPageRoot, SummaryElement::TemperatureChart)->widget());
  // The newest sample is at the back. A value above zero means that the history has taken a real
  // temperature.
  EXPECT_GT(chart->GetSamples().back(), 0);
  EXPECT_EQ(StrayPixels(), kNone);
  Keep("summary");
}

// Some of its glyphs' pixels are the red of readings beyond their limits.
bool ShowsInRed(std::u16string_view text) {
  const std::optional<fake::VisibleText> shown = fake::Gui::FindText(text);
  // A text that is not on the screen counts as not red, so a test that expects false should make
  // sure that the text is shown.
  if (!shown) return false;
  for (int y = shown->rect.top; y < shown->rect.bottom; ++y) {
    for (int x = shown->rect.left; x < shown->rect.right; ++x) {
      const gfx::Color pixel = fake::Gui::PixelAt({x, y});
      // One strongly red pixel is enough, since the edges of glyphs are blended with the
      // background. White fails here because its green and blue are high as well.
      if (gfx::RedOf(pixel) > 0xC0 && gfx::GreenOf(pixel) < 0x40 && gfx::BlueOf(pixel) < 0x40) return true;
    }
  }
  return false;
}

TEST_P(SummaryPage, AChangedReadingShowsWithinFiveTicksAndOnlyWhatChangedIsDrawnAgain) {
  Press(efi::ScanCode::F7);
  // Temperatures are given in tenths of a degree, so 470 reads as 47°C; voltages are in
  // millivolts, so 1700 reads as 1.700 V.
  board::OverrideSensor(SensorId::CpuTemperature, 470);
  Wait(Seconds(6));
  Settle();
  ASSERT_TRUE(Shows(u"47\u00B0C"));
  // The normal reading is checked first, so that the red seen later is known to come from the
  // limit and not from the label's usual colour.
  EXPECT_FALSE(ShowsInRed(u"47\u00B0C"));

  board::OverrideSensor(SensorId::CpuTemperature, 910);
  board::OverrideSensor(SensorId::CoreVoltage, 1700);
  board::OverrideSensor(SensorId::CpuFan, 0);
  board::OverrideSensor(SensorId::ChassisFan1, 0);
  Wait(Seconds(5));
  Settle();
  EXPECT_TRUE(ShowsInRed(u"91\u00B0C")) << "beyond its limit";
  EXPECT_TRUE(ShowsInRed(u"1.700 V"));
  const GuiNode* rows = FindNodeById(*CurrentRun().gKzPageRoot, SummaryElement::FanRows);
  for (const std::unique_ptr<GuiNode>& row : rows->children) {
    const auto* icon = static_cast<CImageWidget*>(FindNodeById(*row, SummaryElement::FanIcon)->widget());
    EXPECT_FALSE(icon->IsAnimating()) << "a stopped fan stands still";
    EXPECT_EQ(icon->GetShownImageId(), 1837);
  }
  EXPECT_EQ(StrayPixels(), kNone);

  // Steady readings and still fans: a cycle of five ticks sends only the history with its new sample.
  TakePixelsSent();
  Wait(Seconds(5));
  Settle();
  const CView* chart = FindNodeById(*CurrentRun().gKzPageRoot, SummaryElement::TemperatureChart)->view.get();
  // Allows twice the chart's area. Redrawing the page, or the fan icons beside the chart, would go
  // beyond it.
  EXPECT_LE(TakePixelsSent(), static_cast<size_t>(2 * chart->GetWidth() * chart->GetHeight()));
}

TEST_P(SummaryPage, TheMonitorPanelFillsAndShowsAVoltageBeyondItsLimitInRed) {
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  // 13500 millivolts is shown as 13.500 V, while the 5 V rail keeps its normal reading for
  // comparison.
  board::OverrideSensor(SensorId::Rail12V, 13500);
  // One reading a tick, and the panel shows them after the eleventh.
  Wait(Seconds(12));
  Settle();
  for (const char16_t* text : {u"1000 MHz", u"1.208 V", u"1.200 V", u"5.040 V", u"3.312 V", u"8192 MB"})
    EXPECT_TRUE(Shows(text)) << testing::PrintToString(std::u16string(text));
  EXPECT_TRUE(ShowsInRed(u"13.500 V"));
  EXPECT_FALSE(ShowsInRed(u"5.040 V"));
  EXPECT_FALSE(Shows(u"N/A"));
  EXPECT_EQ(StrayPixels(), kNone);
  Keep("monitor");

  // Readings that stay send nothing (the page's clock ticks on); one that changes sends only itself.
  board::OverrideSensor(SensorId::CpuTemperature, 470);
  // A full round of the panel passes, so the redrawing caused by the new temperature is over
  // before counting starts.
  Wait(Seconds(11));
  Settle();
  TakePixelsSent();
  Wait(Seconds(11));
  Settle();
  // What a quiet round sends is kept as the base for the next measurement, where the clock ticks
  // as well.
  const size_t steady = TakePixelsSent();
  // A fiftieth of the screen: 15728 pixels at a height of 768 and 12288 at 600.
  EXPECT_LT(steady, 1024 * GetParam() / 50);
  board::OverrideSensor(SensorId::Rail12V, 12000);
  Wait(Seconds(11));
  Settle();
  const auto rail = FindText(u"12.000 V");
  ASSERT_TRUE(rail);
  EXPECT_FALSE(ShowsInRed(u"12.000 V"));
  const CView& value = *rail->label->GetView();
  // On top of the quiet round, the changed value may cost at most twice the area of its own label.
  EXPECT_LE(TakePixelsSent(), steady + static_cast<size_t>(2 * value.GetWidth() * value.GetHeight()));
}

TEST_P(SummaryPage, TheArrowsChangeTheModeThatLeavingThePageApplies) {
  Press(efi::ScanCode::F7);
  ASSERT_TRUE(Shows(u"Normal"));
  // Looks the view up in the tree at each call, so the test holds no pointer across the page's
  // changes.
  const auto arrow = [](SummaryElement element) {
    return FindNodeById(*CurrentRun().gKzPageRoot, element)->view.get();
  };
  // The modes form a ring: Normal, VORN Optimal, Power Saving, and back to Normal. The clicks
  // below pass through it in both directions and end on VORN Optimal, which is mode 2.
  Click(arrow(SummaryElement::ModeRight));
  Settle();
  EXPECT_TRUE(Shows(u"VORN Optimal"));
  EXPECT_FALSE(Shows(u"Normal"));
  // The arrows go round the modes that a person may pick, both ways.
  Click(arrow(SummaryElement::ModeRight));
  EXPECT_TRUE(Shows(u"Power Saving"));
  Click(arrow(SummaryElement::ModeLeft));
  EXPECT_TRUE(Shows(u"VORN Optimal"));
  // The two pictures step forward too.
  Click(arrow(SummaryElement::SmallModeImage));
  EXPECT_TRUE(Shows(u"Power Saving"));
  Click(arrow(SummaryElement::LargeModeImage));
  EXPECT_TRUE(Shows(u"Normal"));
  Click(arrow(SummaryElement::ModeRight));
  EXPECT_TRUE(Shows(u"VORN Optimal"));
  EXPECT_EQ(KzPage().gKzModeValue, 2);
  // The page keeps the chosen mode to itself; the working value still holds 1, for Normal.
  const uint8_t* mode = FindWorkingByte(kSetupVariable, setup_layout::kTuningMode.offset);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(*mode, 1) << "not before the page is left or saved";
  Press(efi::ScanCode::F7);
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  EXPECT_EQ(KzPage().gKzModeValue, 2);
  // Found again after the page was left, in place of relying on the earlier pointer.
  mode = FindWorkingByte(kSetupVariable, setup_layout::kTuningMode.offset);
  EXPECT_EQ(*mode, 2);
  EXPECT_TRUE(gResetPending);
}

// A change by hand is told from the settings as setup started, also one that a key typed ahead made before
// the screen was calm and the page was filled.
TEST_P(SummaryPage, ASettingChangedBeforeThePageIsFilledMakesTheModeCustomized) {
  Do([] {
    // Forgetting the settings and clearing gEngineStarted makes StartSetupPages go through a fresh
    // start. The byte is changed within the same Do, before the loop gets a turn in which it could
    // fill the page.
    ForgetOcSettings();
    CurrentRun().gEngineStarted = false;
    ASSERT_TRUE(StartSetupPages());
    *FindWorkingByte(kOcSettingsVariable, 8) ^= 1;
  });
  Press(efi::ScanCode::F7);
  ASSERT_EQ(gShownTree, CurrentRun().gKzPageRoot.get());
  EXPECT_TRUE(Shows(u"Customized"));
}

TEST_P(SummaryPage, ASettingChangedByHandMakesTheModeCustomized) {
  // Two separate bytes of the settings are tried, so that a comparison which stops early would be
  // noticed.
  for (const size_t offset : {8u, 13u}) {
    Press(efi::ScanCode::F7);
    ASSERT_EQ(gShownTree, CurrentRun().gKzPageRoot.get());
    EXPECT_FALSE(Shows(u"Customized"));
    Press(efi::ScanCode::F7);
    uint8_t* byte = FindWorkingByte(kOcSettingsVariable, offset);
    ASSERT_NE(byte, nullptr);
    *byte ^= 1;
    // The mode is judged when the page opens, so the page is left before the byte is changed and
    // opened again after it.
    Press(efi::ScanCode::F7);
    EXPECT_TRUE(Shows(u"Customized")) << offset;
    *byte ^= 1;
    // By now the second XOR has restored the byte. Remembering the settings and setting mode 1
    // bring back the starting point, without which the next offset would begin as "Customized".
    Press(efi::ScanCode::F7);
    RememberOcSettings();
    SetTuningMode(1);
  }
}

// Every language changes the page's texts at once, and none of them is cut.
TEST_P(SummaryPage, EachLanguageShowsThePageInFullAtOnce) {
  Press(efi::ScanCode::F7);
  const CView* button = FindNodeById(*CurrentRun().gKzPageRoot, SummaryElement::Language)->view.get();
  const std::vector<LanguageEntry> languages = Languages();
  // The nine codes that SetUp wrote.
  ASSERT_EQ(languages.size(), 9u);
  for (const LanguageEntry& language : languages) {
    Click(button);
    ASSERT_EQ(gShownTree, CurrentRun().gLanguagePopupRoot.get());
    // The list offers each language by its own name, which can be clicked whatever language is
    // being shown.
    Click(language.name.c_str());
    ASSERT_EQ(gShownTree, CurrentRun().gKzPageRoot.get());
    EXPECT_EQ(gCurrentLanguage, language.code);
    // Looks at what is on the screen, so a translation too long for its label is caught at either
    // screen height.
    for (const fake::VisibleText& text : Texts())
      EXPECT_FALSE(text.cut) << language.code << ": " << testing::PrintToString(text.text);
    Keep(("summary-" + language.code).c_str());
  }
  Click(button);
  Click(u"Deutsch");
  for (const char16_t* text : {u"CPU-Temperatur", u"Bootpriorität", u"Speicher: 8192 MB", u"Erweitert(F7)"})
    EXPECT_TRUE(Shows(text)) << testing::PrintToString(std::u16string(text));
  EXPECT_TRUE(Shows(u"Deutsch")) << "the language button names the language";
  EXPECT_FALSE(Shows(u"CPU Temperature"));
  EXPECT_FALSE(Shows(u"Disabled")) << "the memory profile's name follows too";
  EXPECT_EQ(StrayPixels(), kNone);
}

// Asks the sensor protocol directly, so a new speed is seen at once and not after the page's next
// round of readings.
int FanSpeed(SensorId fan) { return LocateProtocol<HwMonitorSensorProtocol>()->ReadFanSpeed(fan); }

TEST_P(SummaryPage, AChassisFansManualCurveIsDraggedUndoneAndAppliedToTheFan) {
  Press(efi::ScanCode::F6);
  ASSERT_TRUE(FanPage().gFanPageRoot);
  ASSERT_EQ(gShownTree, FanPage().gFanPageRoot.get());
  Click(u"CHA1 FAN");
  Click(u"Manual");
  Keep("fan-manual");
  const auto point = [](uint32_t index) {
    // The points belong to the editor of the fan and mode being shown, so the search starts there
    // and is repeated for each use.
    return FindNodeById(*FanPage().gCurrentFanEditor, IdAfter(FanElement::Point, index))->view.get();
  };
  const auto widget = [](FanElement element) {
    return FindNodeById(*FanPage().gFanPageRoot, element)->widget();
  };
  EXPECT_FALSE(widget(FanElement::Undo)->IsEnabled()) << "nothing to undo yet";
  const gfx::Rect saved = point(2)->GetBounds();
  // Five degrees take 5 percent of the chart's width, and a fifth of that is one degree: at 500
  // pixels, 25 / 5 = 5. The division drops fractions, so the distance below is compared with a
  // tolerance of one degree.
  const int degree = point(1)->GetParent()->GetWidth() * 5 / 100 / 5;

  // Point 2 dragged far to the left stops five degrees to the right of point 1.
  Drag(point(2), gfx::Point{point(1)->GetBounds().left - 40, saved.top});
  Settle();
  EXPECT_NEAR(point(2)->GetX() - point(1)->GetX(), 5 * degree, degree);
  EXPECT_TRUE(widget(FanElement::Undo)->IsEnabled());
  EXPECT_TRUE(widget(FanElement::Apply)->IsEnabled());
  Click(u"Undo");
  // Undo must restore the exact bounds, and with the saved curve back there is nothing left to
  // apply.
  EXPECT_EQ(point(2)->GetBounds(), saved);
  EXPECT_FALSE(widget(FanElement::Apply)->IsEnabled());

  // Raised to full duty and applied, the fan runs faster at once and its settings hold the new curve.
  const int before = FanSpeed(SensorId::ChassisFan1);
  // The pointer keeps to the point's own column and goes up to the height of point 3, so the duty
  // changes and the temperature does not.
  Drag(point(2), gfx::Point{(saved.left + saved.right) / 2, point(3)->GetBounds().top + 2});
  Settle();
  Click(u"Apply");
  EXPECT_GT(FanSpeed(SensorId::ChassisFan1), before);
  EXPECT_FALSE(widget(FanElement::Apply)->IsEnabled());
  const uint8_t* middle_duty = FindWorkingByte(kKFanVariable, 18 + 9);
  ASSERT_NE(middle_duty, nullptr);
  // The drop is aimed in pixels, a little below the top edge of point 3, so a few percent short of
  // full duty are accepted.
  EXPECT_GE(*middle_duty, 95) << "percent, first preset";
  EXPECT_EQ(StrayPixels(), kNone);
  Keep("fan-applied");

  Click(u"Exit (ESC)");
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
}

// Four boot options, the first of them active but hidden.
class SummaryBootList : public SummaryPage {
 protected:
  void PrepareBoard() override {
    OptionOrder order;
    for (uint16_t number = 1; number <= 4; ++number) {
      const DevicePath path = DevicePath().WithFile(Format(u"%d.efi", number));
      ByteWriter record;
      // The record follows the UEFI load option layout: attributes, length of the path, name with
      // its terminator, then the path. Option 1 gets 0x1 | 0x8 = 0x9.
      record.U32(number == 1 ? kActiveOption | kHiddenOption : kActiveOption);
      record.U16(static_cast<uint16_t>(path.bytes().size()));
      record.Utf16Z(Format(u"Option %d", number)).Bytes(path.bytes());
      // Four hexadecimal digits, as the firmware names its boot variables: number 1 gives
      // Boot0001.
      const std::u16string name = Format(u"Boot%04X", number);
      WriteVariable({name.c_str(), efi::kGlobalVariableGuid}, kStoredRuntime, record.Take());
      order.push_back(number);
    }
    WriteStoredOrder(kBootOrderVariable, order);
  }

  static std::vector<uint16_t> StoredBootOrder() {
    const Result<Bytes> bytes = ReadVariable(kBootOrderVariable);
    // A variable that cannot be read gives an empty order. Two bytes make one number, and nothing
    // is copied when there are none.
    std::vector<uint16_t> order(bytes ? bytes->size() / sizeof(uint16_t) : 0);
    if (!order.empty()) std::memcpy(order.data(), bytes->data(), order.size() * sizeof(uint16_t));
    return order;
  }

  static constexpr uint32_t kActiveOption = 0x1;
  static constexpr uint32_t kHiddenOption = 0x8;
};

TEST_P(SummaryBootList, TheThirdShownItemDraggedToTheTopIsSavedAroundTheHiddenOption) {
  Press(efi::ScanCode::F7);
  ASSERT_TRUE(Shows(u"Option 2"));
  EXPECT_FALSE(Shows(u"Option 1"));
  const GuiNode* list = FindNodeById(*CurrentRun().gKzPageRoot, SummaryElement::BootList);
  // Four options are stored, but the hidden one gets no row.
  ASSERT_EQ(list->children.size(), 3u);
  EXPECT_EQ(list->children[0]->element_id, ElementId(IdAfter(SummaryElement::BootItem, 2)))
      << "a file on a disk";

  Drag(u"Option 4", u"Option 2");
  Settle();
  // Searches for the text at each call, because the row moves during the test.
  const auto top = [] { return FindText(u"Option 4")->rect.top; };
  EXPECT_LT(top(), FindText(u"Option 2")->rect.top);
  EXPECT_THAT(StoredBootOrder(), testing::ElementsAre(1, 2, 3, 4)) << "nothing is stored before the save";

  // Leaving the page puts the order into the working values, once; the save stores them.
  Press(efi::ScanCode::F7);
  EXPECT_FALSE(gDraggedBootOrder) << "a stored order is not stored again over later edits";
  Do([] { SaveSetupChanges(); });
  // The list shows 2, 3, 4 and the drag makes it 4, 2, 3. Option 1 is not shown and keeps its
  // place at the front, which gives 1, 4, 2, 3.
  EXPECT_THAT(StoredBootOrder(), testing::ElementsAre(1, 4, 2, 3));
  Press(efi::ScanCode::F7);
  EXPECT_LT(top(), FindText(u"Option 2")->rect.top) << "the page opens on the order as it stands";
  Keep("boot-list");
}

// The height becomes the end of the test's name, so a failure tells which screen it happened on.
INSTANTIATE_TEST_SUITE_P(Screens, SummaryBootList, testing::Values(768u, 600u),
                         [](const auto& info) { return std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Screens, SummaryPage, testing::Values(768u, 600u),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace foyer
