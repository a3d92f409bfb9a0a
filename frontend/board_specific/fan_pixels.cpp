#include "frontend/board_specific/fan_pixels.h"

namespace foyer {
namespace {

FanCurveRecord RecordToPixels(const FanCurveRecord& record, const FanGraph& graph) {
  FanCurveRecord pixels = record;
  for (FanCurveBlock* block :
       {&pixels.standard, &pixels.turbo, &pixels.silent, &pixels.full_speed, &pixels.manual})
    *block = FanCurveToPixels(*block, graph);
  return pixels;
}

}  // namespace

FanCurveBlock FanCurveToPixels(const FanCurveBlock& curve, const FanGraph& graph) {
  FanCurveBlock pixels;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    pixels.temperatures[i] = static_cast<uint32_t>(graph.XOf(curve.temperatures[i]));
    pixels.duties[i] = static_cast<uint32_t>(graph.YOf(curve.duties[i]));
  }
  return pixels;
}

FanCurveBlock PixelsToFanCurve(const FanCurveBlock& pixels) {
  const FanGraph graph = FanGraph::Editor();
  FanCurveBlock curve;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    curve.temperatures[i] = graph.DegreesAt(static_cast<int>(pixels.temperatures[i]));
    curve.duties[i] = graph.DutyAt(static_cast<int>(pixels.duties[i]));
  }
  return curve;
}

FanCurveRecord RecordToEditorPixels(const FanCurveRecord& record) {
  return RecordToPixels(record, FanGraph::Editor());
}

FanCurveRecord RecordToPreviewPixels(const FanCurveRecord& record) {
  return RecordToPixels(record, FanGraph::Preview());
}

}  // namespace foyer
