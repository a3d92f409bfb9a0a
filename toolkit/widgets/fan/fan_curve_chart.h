#pragma once

#include <vector>

#include "toolkit/widgets/base/widget_base.h"
#include "toolkit/widgets/fan/fan_curve.h"

namespace foyer {

// A passive graph: the curve of a fan's profile, from a record in pixels, or a series of samples filled from
// below with a picture of the widget's image source.
class CFanCurveChart final : public CWidgetBase {
 public:
  // The picture under the samples.
  static constexpr uint16_t kSampleFillImage = 1838;

  explicit CFanCurveChart(CView* parent);

  CView* GetBodyView() override { return GetView(); }
  void ApplyProperties(PropertyList properties) override;
  void Paint(gfx::Canvas& canvas) override;

  // The record is in the chart's pixels.
  void SetCurve(const FanCurveRecord& record);
  // Drops the oldest sample, and puts `value` last.
  void AddSample(uint16_t value);
  // Sets every sample to `value`: a history that starts with its first reading.
  void FillSamples(uint16_t value);
  const std::vector<uint16_t>& GetSamples() const { return samples_; }

 private:
  void PaintCurve(gfx::Canvas& canvas);
  void PaintSamples(gfx::Canvas& canvas);

  std::vector<uint16_t> samples_;
  ChartOptions options_;
  FanCurveRecord record_;
  int left_margin_ = 0;
  int top_margin_ = 0;
  gfx::Color curve_color_ = theme::kFanCurve;
};

}  // namespace foyer
