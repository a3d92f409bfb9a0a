#include "toolkit/widgets/fan/fan_curve_chart.h"

#include <algorithm>

#include "platform/gfx/canvas.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/widgets/fan/fan_curve_path.h"

namespace foyer {

CFanCurveChart::CFanCurveChart(CView* parent) : CWidgetBase(parent) {}

void CFanCurveChart::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    if (const auto width = style::Width.Read(property))
      samples_.assign(static_cast<size_t>(std::max<int32_t>(*width, 0)) + 1, 0);
    if (const auto block = style::FanCurve.Read(property); block && *block)
      record_ = *static_cast<const FanCurveRecord*>(*block);
    style::ChartLeftMargin.Store(property, left_margin_);
    style::ChartTopMargin.Store(property, top_margin_);
    style::Chart.Store(property, options_);
    style::CurveColor.Store(property, curve_color_);
  }
  GetView()->SetDrawBackgroundImage(true);
  GetView()->RequestRedraw();
}

void CFanCurveChart::SetCurve(const FanCurveRecord& record) {
  record_ = record;
  GetView()->RequestRedraw();
}

void CFanCurveChart::AddSample(uint16_t value) {
  if (samples_.empty()) return;
  // A steady history looks the same shifted, and is not drawn again.
  const bool steady = std::ranges::all_of(samples_, [value](uint16_t sample) { return sample == value; });
  samples_.erase(samples_.begin());
  samples_.push_back(value);
  if (!steady) GetView()->RequestRedraw();
}

void CFanCurveChart::FillSamples(uint16_t value) {
  std::ranges::fill(samples_, value);
  GetView()->RequestRedraw();
}

void CFanCurveChart::Paint(gfx::Canvas& canvas) {
  CWidgetBase::Paint(canvas);
  if (options_.draws_curve)
    PaintCurve(canvas);
  else
    PaintSamples(canvas);
}

void CFanCurveChart::PaintCurve(gfx::Canvas& canvas) {
  FanCurveRecord shown = record_;
  // The manual curve is flat up to its second point.
  shown.manual.duties[0] = shown.manual.duties[1];
  const FanCurveBlock* curve = CurveOf(shown, shown.profile);
  if (!curve) return;
  const ChartFrame frame{left_margin_, top_margin_, GetView()->GetWidth(), GetView()->GetHeight()};
  canvas.DrawPolyline(CurvePoints(*curve, frame), 0, {.color = curve_color_, .anti_alias = false});
}

void CFanCurveChart::PaintSamples(gfx::Canvas& canvas) {
  const int width = GetView()->GetWidth();
  const int height = GetView()->GetHeight();
  const int full_scale = options_.full_scale ? options_.full_scale : 1;
  std::vector<gfx::PointF> line;
  gfx::Path area;
  area.MoveTo({0, static_cast<float>(height)});
  // The latest samples that fit across the chart, the last of them in its rightmost column: the chart holds
  // one more than it is wide, and the newest must not be the one left out.
  const size_t count = std::min(samples_.size(), static_cast<size_t>(std::max(width, 0)));
  const size_t first = samples_.size() - count;
  for (size_t i = 0; i < count; ++i) {
    const int y = height - height * std::min<int>(samples_[first + i], full_scale) / full_scale;
    line.emplace_back(i, y);
    area.LineTo(line.back());
  }
  if (line.empty()) return;
  area.LineTo({line.back().x, static_cast<float>(height)});
  area.Close();
  {
    const gfx::ScopedSave saved(canvas);
    canvas.ClipPath(area);
    const Guid& source = GetStyle().Images()[Look::Normal].source;
    if (const gfx::Bitmap* fill = GetImageCache().GetById(source, kSampleFillImage))
      canvas.DrawBitmap(*fill, gfx::Rect::FromSize(0, 0, width, height));
  }
  canvas.DrawPolyline(line, 0, {.color = theme::kChartSampleLine, .anti_alias = false});
}

}  // namespace foyer
