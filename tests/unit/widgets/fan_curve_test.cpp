/*
 * Drives the fan curve editor and the fan chart on two screen heights, checking both the numbers
 * they hold and the pixels they draw. The fixture opens a desktop and a page; AddEditor then
 * converts a record of degrees and duties to pixels, places five points on it and saves them, so a
 * test starts from a known, unmodified curve. Results are converted back from pixels and compared
 * with kManual, while counts of a curve's colour tell which curve is visible.
 */
#include <cstdlib>

#include "engine/strings/hii_strings.h"
#include "frontend/board_specific/fan_pixels.h"
#include "platform/base/format.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/text/tool_tip_box.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/widgets/buttons/option_row_button.h"
#include "toolkit/widgets/fan/fan_curve_chart.h"
#include "toolkit/widgets/fan/fan_curve_editor.h"

namespace foyer {
namespace {

using testing::ElementsAre;

// Degrees come first, then duties on a scale up to 255: 51 is 20 percent, 204 is 80 and 255 is
// 100.
constexpr FanCurveBlock kManual = {{0, 30, 50, 70, 75}, {51, 51, 128, 204, 255}};

class FanWidgets : public fake::WidgetTest, public testing::WithParamInterface<gfx::Point> {
 protected:
  FanWidgets()
      : page_(Add<CPageContainer>(OpenDesktop(GetParam().x, GetParam().y), Box(0, 0, 1024, 768),
                                  {style::BackgroundColor(theme::kPanel)})
                  ->GetBodyView()) {
    // For the tool tip's words.
    RegisterOwnStrings();
  }

  CFanCurveEditor* AddEditor() {
    FanCurveRecord record;
    record.profile = FanProfile::Manual;
    record.manual = kManual;
    // Differs from the manual curve in the fourth duty alone, 230 against 204, so a mix-up of the
    // two profiles would fail the comparisons with kManual.
    record.standard = {{0, 30, 50, 70, 75}, {51, 51, 128, 230, 255}};
    const FanCurveRecord pixels = RecordToEditorPixels(record);
    auto* editor = AddDesigned<CFanCurveEditor>(page_, Box(325, 244, 515, 266),
                                                {style::FanCurve(&pixels), style::ChartLeftMargin(10),
                                                 style::ChartTopMargin(10), style::Focusable(false)});
    owner_.Own(editor);
    for (int i = 0; i < 5; ++i)
      points_[i] = AddDesigned<COptionRowButton>(editor->GetBodyView(), Box(0, 0, 21, 21),
                                                 {style::BackgroundColor(theme::kAccent)});
    editor->MovePoints(pixels.manual);
    // Saving has to follow the move: these saved positions are what RestoreFanEditorPoints returns
    // to.
    editor->SaveFanEditorPoints();
    editor->SetFanEditorMode(FanProfile::Manual);
    Settle();
    return editor;
  }

  static gfx::Point Middle(const CWidget* point) {
    const gfx::Rect bounds = point->GetView()->GetBounds();
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }

  void Keep(const char* name) {
    // The height goes into the name because both screens are 1024 wide, and one picture would
    // otherwise overwrite the other.
    if (const char* folder = std::getenv("FOYER_GALLERY"))
      SavePng(Format("%a/%a-%d.png", folder, name, GetParam().y));
  }

  CView* page_;
  // The index matches the one in a curve's temperatures and duties.
  std::array<CWidgetBase*, 5> points_{};
};

TEST_P(FanWidgets, TheStoredCurveIsTheOneShownAtEveryScale) {
  CFanCurveEditor* editor = AddEditor();
  EXPECT_EQ(PixelsToFanCurve(editor->GetFanEditorPoints()), kManual);
  // One number serves as both degrees and percent. The other four entries of the block stay zero,
  // so index 0 alone is compared. A graph with less than a pixel per degree or percent would lose
  // a value here.
  for (uint32_t degrees = 0; degrees <= 100; ++degrees) {
    const FanCurveBlock one = {{degrees}, {PercentToDuty(degrees)}};
    EXPECT_EQ(PixelsToFanCurve(FanCurveToPixels(one, FanGraph::Editor())).temperatures[0], degrees);
    EXPECT_EQ(PixelsToFanCurve(FanCurveToPixels(one, FanGraph::Editor())).duties[0], one.duties[0]);
  }
  // Only the inner points show, and the live curve lies on the saved one.
  EXPECT_FALSE(points_[0]->GetView()->GetVisible());
  EXPECT_TRUE(points_[2]->GetView()->GetVisible());
  EXPECT_GT(CountPixels(editor->GetView()->GetBounds(), theme::kFanLiveCurve), 0);
  EXPECT_EQ(CountPixels(editor->GetView()->GetBounds(), theme::kFanSavedCurve), 0);
}

TEST_P(FanWidgets, ADraggedPointStopsAtItsNeighbourAndPushesDutiesAlong) {
  CFanCurveEditor* editor = AddEditor();
  // Taken once, because the point itself moves during the drag and the steps below count from
  // where it started.
  const gfx::Point from = Middle(points_[2]);

  // Over point 1: it stays 5 degrees to its right, and what the tool tip says is what is stored.
  MoveTo(from);
  SetPointer(from, PointerButton::Left);
  Rounds(2);
  for (int step = 1; step <= 10; ++step) {
    SetPointer(gfx::Point{from.x - ScaleX(20) * step, from.y}, PointerButton::Left);
    Rounds(2);
  }
  // Point 1 sits at 30 degrees, so the nearest allowed place is 30 + 5 = 35, however far left the
  // pointer went.
  EXPECT_EQ(PixelsToFanCurve(editor->GetFanEditorPoints()).temperatures[2], 35u);
  const std::u16string tip = Format(u"Temperature: 35\u00B0C\nFan Power Duty: %d%%",
                                    DutyToPercent(PixelsToFanCurve(editor->GetFanEditorPoints()).duties[2]));
  EXPECT_TRUE(GetDesktopWidget().GetToolTip()->GetView()->GetVisible());
  EXPECT_TRUE(Shows(tip)) << testing::PrintToString(tip);
  Keep("fan-tip");
  Release();
  Settle();
  EXPECT_FALSE(GetDesktopWidget().GetToolTip()->GetView()->GetVisible());
  // The ten moves together report one change, not one for each step.
  EXPECT_EQ(owner_.Take(WidgetEventCode::Activated).size(), 1u);
  EXPECT_TRUE(editor->IsModified());
  EXPECT_GT(CountPixels(editor->GetView()->GetBounds(), theme::kFanSavedCurve), 0);

  // Up above point 3: that one rises with it, and the hidden last point is the ceiling.
  Drag(Middle(points_[2]), gfx::Point{Middle(points_[2]).x, editor->GetView()->GetBounds().top});
  const FanCurveBlock curve = PixelsToFanCurve(editor->GetFanEditorPoints());
  // The editor's top edge lies above the chart's margin of 10, so the duty is held at 255. Point 3
  // is lifted from 204 to the same value, while point 1, on the left, keeps its 51.
  EXPECT_EQ(curve.duties[2], 255u);
  EXPECT_EQ(curve.duties[3], 255u);
  EXPECT_EQ(curve.duties[1], kManual.duties[1]);
  Keep("fan-editor");

  // Nothing was saved since the points were placed, so they all go back there.
  editor->RestoreFanEditorPoints();
  EXPECT_EQ(PixelsToFanCurve(editor->GetFanEditorPoints()), kManual);
  EXPECT_FALSE(editor->IsModified());
  editor->SetFanEditorMode(FanProfile::Standard);
  Settle();
  EXPECT_FALSE(points_[2]->GetView()->GetVisible());
  EXPECT_GT(CountPixels(editor->GetView()->GetBounds(), theme::kFanCurve), 0);
}

TEST_P(FanWidgets, AChartDrawsACurveOrItsSamples) {
  FanCurveRecord record;
  record.profile = FanProfile::Manual;
  record.manual = {{0, 30, 50, 70, 75}, {0, 51, 128, 204, 255}};
  const FanCurveRecord pixels = RecordToPreviewPixels(record);
  auto* preview = AddDesigned<CFanCurveChart>(
      page_, Box(371, 29, 270, 169),
      {style::Chart({.draws_curve = true, .full_scale = 100}), style::FanCurve(&pixels),
       style::ChartLeftMargin(17), style::ChartTopMargin(13)});
  auto* history =
      AddDesigned<CFanCurveChart>(page_, Box(258, 300, 200, 80), {style::Chart({.full_scale = 100})});
  Settle();
  const gfx::Rect curve = preview->GetView()->GetBounds();
  // The duty is already a pixel offset within the chart, so only the margin of 13 is scaled here.
  EXPECT_GT(CountPixels(curve, theme::kFanCurve), 0);
  // The manual curve's first duty is taken from its second, so it starts level.
  const int level = curve.top + ScaleY(13) + static_cast<int>(pixels.manual.duties[1]);
  EXPECT_EQ(PixelAt({curve.left + ScaleX(17) + 2, level}), theme::kFanCurve);

  const gfx::Rect samples = history->GetView()->GetBounds();
  EXPECT_EQ(CountPixels({samples.left, samples.top, samples.right, samples.bottom - 1}, theme::kPanel),
            samples.width() * (samples.height() - 1));
  // The samples run from 40 to 59 on a scale of 100, so the upper part of the chart stays empty.
  // The last one is 40 + 99 % 20 = 59, which leaves the top right pixel clear until the sample of
  // 100 fills that column.
  for (int i = 0; i < 100; ++i) history->AddSample(static_cast<uint16_t>(40 + i % 20));
  Settle();
  EXPECT_NE(PixelAt({samples.right - 2, samples.bottom - 2}), theme::kPanel);
  EXPECT_EQ(PixelAt({samples.left + 2, samples.top + ScaleY(10)}), theme::kPanel);
  // The newest sample shows at once, in the rightmost column.
  EXPECT_EQ(PixelAt({samples.right - 1, samples.top}), theme::kPanel);
  history->AddSample(100);
  Settle();
  EXPECT_NE(PixelAt({samples.right - 1, samples.top}), theme::kPanel);
  Keep("fan-charts");
}

// The height names each run, as the equal widths could not tell them apart.
INSTANTIATE_TEST_SUITE_P(Screens, FanWidgets, testing::Values(gfx::Point{1024, 768}, gfx::Point{1024, 600}),
                         [](const auto& info) { return std::to_string(info.param.y); });

}  // namespace
}  // namespace foyer
