/*
 * Keeps the summary page's readings, fan icons and charts current. KzSensorTick reads one entry of
 * kKzSensors at a time and, after the last, updates the icons from the speeds gathered and adds a
 * temperature sample. BuildKzFanRows makes its rows from the same table, and UpdateKzFanIcons
 * finds a row's entry again by its value token. The speeds, the position in the table and the
 * preview's curve live in the page state, apart from the tree.
 */
#include "frontend/pages/summary_page.h"

#include <algorithm>
#include <array>

#include "engine/strings/hii_strings.h"
#include "frontend/board_specific/board_info.h"
#include "frontend/board_specific/fan_curves.h"
#include "frontend/board_specific/fan_pixels.h"
#include "frontend/pages/summary_parts.h"
#include "frontend/pages/summary_style.h"
#include "frontend/setup_state.h"
#include "strings/summary.h"
#include "toolkit/widgets/displays/image_widget.h"
#include "toolkit/widgets/fan/fan_curve_chart.h"

namespace foyer {
namespace {

using enum WidgetType;
using namespace kz;

// A reading of the page: the board's text by its index, shown under the value token.
struct KzSensor {
  InfoIndex index;
  StringId label;
  // Also the key that leads from a fan row back to its entry, so it must be unique in the table.
  StringId value;
};
// The fans must stay in front: BuildKzFanRows takes entries from the start, so a summary_fans of 2
// gives rows for the first two.
constexpr std::array<KzSensor, 5> kKzSensors = {{
    {InfoIndex::CpuFan, str::kKzCpuFanLabel, str::kKzCpuFanSpeed},
    {InfoIndex::ChassisFan1, str::kKzChassisFan1Label, str::kKzChassisFan1Speed},
    {InfoIndex::ChassisFan2, str::kKzChassisFan2Label, str::kKzChassisFan2Speed},
    {InfoIndex::CoreVoltage, str::kKzCoreVoltageTitle, str::kKzCoreVoltage},
    {InfoIndex::BoardTemperature, str::kKzBoardTemperatureTitle, str::kKzBoardTemperature},
}};

// The fan texts' speeds are kept by their board-information index from CpuFan on.
constexpr auto kFirstFanInfo = static_cast<uint32_t>(InfoIndex::CpuFan);

// Below this a fan turns with the slow frames.
constexpr int64_t kSlowFanRpm = 1000;
constexpr uint16_t kStillFanImage = 1837;

void UpdatePreviewPixels() {
  // Without a processor fan the earlier pixels stay.
  if (const std::optional<size_t> cpu = FanIndex(FanType::Cpu))
    KzPage().gPreviewPixels = RecordToPreviewPixels(FanWorkingRecords()[*cpu]);
}

// Only the text that shows a reading is drawn again.
GuiNode* FindTextNode(GuiNode& tree, StringId token) {
  // The search goes depth first and stops at the first text node with the token.
  if (tree.descriptor && tree.descriptor->kind == ElementKind::TokenText &&
      tree.descriptor->vendor.token == token)
    return &tree;
  for (const std::unique_ptr<GuiNode>& child : tree.children) {
    if (GuiNode* found = FindTextNode(*child, token)) return found;
  }
  return nullptr;
}
void RefreshTextOf(StringId token) {
  SetupRun& run = CurrentRun();
  GuiNode* node = run.gKzPageRoot ? FindTextNode(*run.gKzPageRoot, token) : nullptr;
  if (!node || gShownTree != run.gKzPageRoot.get()) return;
  UpdateNodeDisplayTexts(*node);
  node->Dirty(DirtyLevel::Texts);
  RefreshNodeTree(*node);
}

// A reading that reads as before is neither written nor drawn again.
void ShowReading(StringId token, const BoardText& text) {
  // A missing or empty reading leaves the last good text standing.
  if (!text || text->empty() || OwnText(token) == *text) return;
  HiiSetStringPrintf(gOwnHiiHandle, token, u"%s", *text);
  RefreshTextOf(token);
}

}  // namespace

namespace kz {

void ResetKzReadings() {
  KzPage().gSensorIndex = 0;
  KzPage().gFanSpeeds = {};
}

const FanCurveRecord& KzPreviewPixels() { return KzPage().gPreviewPixels; }

}  // namespace kz

void PrepareKzChartStyles() {
  LoadFanData();
  UpdatePreviewPixels();
}

void BuildKzFanRows() {
  GuiNode* rows = Find(SummaryElement::FanRows);
  if (!rows) return;
  const size_t fans = std::min<size_t>(gBoardInfo.summary_fans, kKzSensors.size());
  for (size_t i = 0; i < fans; ++i) {
    const KzSensor& sensor = kKzSensors[i];
    const GuiNodeTemplate fan_row[] = {
        {.widget = FocusFlowPanel, .element = SummaryElement::FanRow},
        {.widget = ImageWidget, .element = SummaryElement::FanIcon},
        TokenTextRow({}, SummaryElement::FanLabel, sensor.label),
        TokenTextRow({}, SummaryElement::FanSpeed, sensor.value),
    };
    AppendChildNode(*rows, BuildPageTree(fan_row, {}));
  }
  // The rows were built with an empty style sheet; they get the page's sheet here, all at once,
  // after they have joined the tree.
  ApplyStyleSheet(*rows, kKzSheet);
}

void KzSensorTick(GuiNodeDescriptor&) {
  // Ticks while another tree is shown do not advance the index, so the round goes on where it
  // stopped.
  if (!CurrentRun().gKzPageRoot || gShownTree != CurrentRun().gKzPageRoot.get()) return;
  if (KzPage().gSensorIndex >= kKzSensors.size()) KzPage().gSensorIndex = 0;
  const KzSensor& sensor = kKzSensors[KzPage().gSensorIndex];
  BoardText text;
  int64_t reading = 0;
  GetBoardInfoText(sensor.index, text, &reading);
  if (text && !text->empty()) {
    // Speeds are kept by distance from CpuFan: an index two above it goes to slot 2. Readings
    // outside the slots, such as an index below CpuFan, are shown but not kept.
    const auto slot = static_cast<uint32_t>(sensor.index) - kFirstFanInfo;
    if (static_cast<uint32_t>(sensor.index) >= kFirstFanInfo && slot < KzPage().gFanSpeeds.size())
      KzPage().gFanSpeeds[slot] = reading;
  }
  ShowReading(sensor.value, text);

  // With five entries, indices 0 to 3 return here. After index 4 the count reaches 5 and the
  // slower updates below run; the next tick starts again at 0.
  if (++KzPage().gSensorIndex < kKzSensors.size()) return;
  UpdateKzFanIcons(true);
  if (auto* chart = WidgetOf<CFanCurveChart>(SummaryElement::TemperatureChart)) {
    const int64_t degrees = GetBoardSensorValue(SensorIndex::CpuDegrees);
    // The chart takes 16-bit samples, so a negative reading becomes 0 and one above 65535 becomes
    // 65535.
    const auto sample = static_cast<uint16_t>(std::clamp<int64_t>(degrees, 0, UINT16_MAX));
    // Until the first reading the history is empty; it starts level with that reading, so that its newest
    // columns do not stand alone as a sliver at the chart's edge.
    const bool empty = std::ranges::all_of(chart->GetSamples(), [](uint16_t old) { return old == 0; });
    // A first reading of 0 leaves the history all zero, so the next reading fills it again.
    if (empty)
      chart->FillSamples(sample);
    else
      chart->AddSample(sample);
  }
  BoardText temperature;
  GetBoardInfoText(InfoIndex::CpuTemperature, temperature);
  ShowReading(str::kKzCpuTemperature, temperature);
}

void UpdateKzFanIcons(bool animate) {
  GuiNode* rows = Find(SummaryElement::FanRows);
  if (!rows) return;
  for (const std::unique_ptr<GuiNode>& row : rows->children) {
    GuiNode* speed = FindNodeById(*row, SummaryElement::FanSpeed);
    GuiNode* icon = FindNodeById(*row, SummaryElement::FanIcon);
    auto* widget = icon && icon->view ? static_cast<CImageWidget*>(icon->widget()) : nullptr;
    if (!speed || !widget) continue;
    const auto* sensor = std::ranges::find(kKzSensors, speed->descriptor->vendor.token, &KzSensor::value);
    if (sensor == kKzSensors.end()) continue;
    // For an index below CpuFan the unsigned subtraction wraps to a huge slot, which the next line
    // treats as a speed of 0.
    const auto slot = static_cast<uint32_t>(sensor->index) - kFirstFanInfo;
    const int64_t rpm = slot < KzPage().gFanSpeeds.size() ? KzPage().gFanSpeeds[slot] : 0;
    if (rpm != 0 && animate) {
      // 999 takes the ten-frame style, 1000 the six-frame one.
      const auto frames = rpm < kSlowFanRpm ? CImageWidget::AnimationStyle::TenFrames
                                            : CImageWidget::AnimationStyle::SixFrames;
      // An icon that is already turning is left alone, so that repeated calls do not start its
      // animation afresh.
      if (widget->GetShownImageId() != 0 || !widget->IsAnimating()) {
        widget->SetImageId(0);
        widget->SetAnimationStyle(frames);
        widget->SetAnimating(true);
      }
      continue;
    }
    widget->SetAnimating(false);
    // A fan without speed gets the still image. One that turns but is stopped by `animate` keeps
    // image 0.
    widget->SetImageId(rpm == 0 ? kStillFanImage : 0);
  }
}

void RefreshKzFanChart() {
  // The pixels are renewed even without a chart widget, since the FanPreview style refers to them
  // as well.
  UpdatePreviewPixels();
  if (auto* preview = WidgetOf<CFanCurveChart>(SummaryElement::FanPreview))
    preview->SetCurve(KzPage().gPreviewPixels);
}

}  // namespace foyer
