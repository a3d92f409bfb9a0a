#pragma once

#include <array>

#include "toolkit/text/text_label.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// A round gauge from 0 to 900, as wide as it is high, in the middle of its view. Its angles are degrees
// clockwise from three o'clock, and its needle pictures point upwards.
class CDial final : public CWidgetBase {
 public:
  explicit CDial(CView* parent);

  CView* GetBodyView() override { return GetView(); }
  int GetNeedleRotation() const { return needles_[0]->GetRotation(); }

  void ApplyProperties(PropertyList properties) override;
  void SetData(BoundValue value) override;
  void Paint(gfx::Canvas& canvas) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  gfx::Rect GetFace() const;
  void PlaceParts();
  void ShowValue();
  // Draws the tick that lies `offset` degrees along the scale, at the top of the canvas.
  void PaintTick(gfx::Canvas& canvas, int offset) const;

  std::array<CView*, 2> needles_;
  CTextLabel* label_;
  ImageRef face_image_;
  std::array<ImageRef, 2> needle_images_;
  int start_angle_ = 0;
  int end_angle_ = 0;
};

}  // namespace foyer
