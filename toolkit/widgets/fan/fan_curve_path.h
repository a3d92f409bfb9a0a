// The lines that the fan widgets draw through a curve's points.
#pragma once

#include <vector>

#include "platform/gfx/geometry.h"
#include "toolkit/widgets/fan/fan_curve.h"

namespace foyer {

// The graph lies inside the widget at these margins.
struct ChartFrame {
  int left;
  int top;
  int width;
  int height;
};

// From the bottom left corner up to the first point, through all five, and on level to the right edge.
std::vector<gfx::PointF> CurvePoints(const FanCurveBlock& curve, const ChartFrame& frame);

// The same through points 1 to 4 of a manual curve. A fan that may stop stays off up to point 1.
std::vector<gfx::PointF> ManualCurvePoints(std::span<const gfx::Point, kFanCurvePoints> points, bool fan_stop,
                                           const ChartFrame& frame);

}  // namespace foyer
