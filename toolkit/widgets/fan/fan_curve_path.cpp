#include "toolkit/widgets/fan/fan_curve_path.h"

namespace foyer {
namespace {

gfx::PointF At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
int Pixel(uint32_t value) { return static_cast<int>(value); }

}  // namespace

std::vector<gfx::PointF> CurvePoints(const FanCurveBlock& curve, const ChartFrame& frame) {
  const auto& t = curve.temperatures;
  const auto& d = curve.duties;
  std::vector<gfx::PointF> points = {At(frame.left, frame.height - frame.top),
                                     At(frame.left, Pixel(d[0]) + frame.top)};
  for (size_t i = 0; i < kFanCurvePoints; ++i)
    points.push_back(At(Pixel(t[i]) + frame.left, Pixel(d[i]) + frame.top));
  points.push_back(At(frame.width - frame.left, Pixel(d.back()) + frame.top));
  return points;
}

std::vector<gfx::PointF> ManualCurvePoints(std::span<const gfx::Point, kFanCurvePoints> points, bool fan_stop,
                                           const ChartFrame& frame) {
  const gfx::Point& first = points[1];
  const int bottom = frame.height - frame.top;
  std::vector<gfx::PointF> line = {At(frame.left, bottom), fan_stop ? At(first.x + frame.left, bottom)
                                                                    : At(frame.left, first.y + frame.top)};
  line.push_back(At(first.x + frame.left, first.y + frame.top));
  for (size_t i = 1; i < kFanCurvePoints; ++i)
    line.push_back(At(points[i].x + frame.left, points[i].y + frame.top));
  line.push_back(At(frame.width - frame.left, points.back().y + frame.top));
  return line;
}

}  // namespace foyer
