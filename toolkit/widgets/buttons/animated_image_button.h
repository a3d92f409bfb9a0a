#pragma once

#include <cstdint>

#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// A picture that reports Activated for a click, and changes to another with an animation: give the new one to
// SetIconImage and the old one to SetPreviousImage, then call StartTransition.
class CAnimatedImageButton final : public CWidgetBase {
 public:
  enum class Mode : uint8_t {
    Slide,  // The new picture comes in from the right while the old one fades.
    Grow,   // It grows from the left edge, and the old one goes at once.
  };

  explicit CAnimatedImageButton(CView* parent);

  CView* GetBodyView() override { return GetView(); }

  void SetMode(Mode mode) { mode_ = mode; }
  // Both take an id of the normal image source. With 0 the layer keeps its picture.
  void SetIconImage(uint16_t id);
  void SetPreviousImage(uint16_t id);
  // One that is under way is finished first.
  void StartTransition();

  void ApplyProperties(PropertyList properties) override;
  void UpdateAppearance() override;
  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  ImageRef ImageOf(uint16_t id) const {
    return {.source = GetStyle().Images()[Look::Normal].source, .id = id};
  }
  void OnStep(double progress);
  void OnEnd();

  CView* front_;
  CView* back_;
  CAnimation transition_;
  Mode mode_ = Mode::Slide;
};

}  // namespace foyer
