// Fan curves in the pixels of the fan page's editor and the summary page's preview, and back.
#pragma once

#include "toolkit/widgets/fan/fan_curve.h"

namespace foyer {

// Degrees and duties to the pixels of `graph`: x across, y down from full duty.
FanCurveBlock FanCurveToPixels(const FanCurveBlock& curve, const FanGraph& graph);
// The editor's pixels, at the screen's scale, back to degrees and duties.
FanCurveBlock PixelsToFanCurve(const FanCurveBlock& pixels);
// Every curve of the record in the editor's pixels.
FanCurveRecord RecordToEditorPixels(const FanCurveRecord& record);
// The same in the preview's.
FanCurveRecord RecordToPreviewPixels(const FanCurveRecord& record);

}  // namespace foyer
