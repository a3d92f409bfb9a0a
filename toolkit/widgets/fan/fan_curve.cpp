#include "toolkit/widgets/fan/fan_curve.h"

#include <algorithm>

#include "toolkit/app/gui_scale.h"

namespace foyer {
namespace {

constexpr float kHalf = 0.5f;
constexpr auto kPercent = static_cast<float>(kHundredPercent);
constexpr auto kFullDuty = static_cast<float>(kFullFanDuty);

uint32_t Rounded(float value) { return static_cast<uint32_t>(std::max(value + kHalf, 0.0f)); }

}  // namespace

const FanCurveBlock* CurveOf(const FanCurveRecord& record, FanProfile profile) {
  switch (profile) {
    case FanProfile::Standard:
      return &record.standard;
    case FanProfile::Silent:
      return &record.silent;
    case FanProfile::Turbo:
      return &record.turbo;
    case FanProfile::Manual:
      return &record.manual;
    case FanProfile::FullSpeed:
      return &record.full_speed;
  }
  return nullptr;
}

FanCurveBlock* CurveOf(FanCurveRecord& record, FanProfile profile) {
  return const_cast<FanCurveBlock*>(CurveOf(static_cast<const FanCurveRecord&>(record), profile));
}

FanGraph FanGraph::Editor() {
  return {static_cast<float>(kEditorWidth) * gGuiScaleX, static_cast<float>(kEditorHeight) * gGuiScaleY};
}

FanGraph FanGraph::Preview() {
  return {static_cast<float>(kPreviewWidth) * gGuiScaleX, static_cast<float>(kPreviewHeight) * gGuiScaleY};
}

int FanGraph::XOf(uint32_t degrees) const {
  return static_cast<int>(Rounded(width_ * static_cast<float>(degrees) / kPercent));
}

int FanGraph::YOf(uint32_t duty) const {
  const auto percent = static_cast<float>(DutyToPercent(duty));
  return static_cast<int>(Rounded(height_ - height_ * percent / kPercent));
}

uint32_t FanGraph::DegreesAt(int x) const { return Rounded(static_cast<float>(x) * kPercent / width_); }

uint32_t FanGraph::PercentAt(int y) const {
  return std::min(Rounded((height_ - static_cast<float>(y)) * kPercent / height_), kHundredPercent);
}

uint32_t FanGraph::DutyAt(int y) const { return PercentToDuty(PercentAt(y)); }

uint32_t PercentToDuty(uint32_t percent) {
  return Rounded(static_cast<float>(percent) * kFullDuty / kPercent);
}

uint32_t DutyToPercent(uint32_t duty) { return Rounded(static_cast<float>(duty) * kPercent / kFullDuty); }

}  // namespace foyer
