#pragma once

#include <cstdint>

#include "toolkit/text/text_label.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// A setting of two states, of which "on" is the left half. For Enter, or a click on the other half, it
// reports Activated with the opposite state; it shows that only once it is handed back through SetData.
// It also reports PointerEntered and PointerLeft. Without pictures in its style it draws itself.
class CSwitch final : public CWidgetBase {
 public:
  // Values of style::SwitchLabelMode.
  static constexpr int32_t kNoLabels = 0;
  static constexpr int32_t kOnOffLabels = 1;
  static constexpr int32_t kPwmDcLabels = 2;

  explicit CSwitch(CView* parent);

  bool IsOn() const { return on_; }
  CView* GetBodyView() override { return track_; }

  void Activate() override;
  void ApplyProperties(PropertyList properties) override;
  void SetData(BoundValue value) override;
  void UpdateAppearance() override;

  void Paint(gfx::Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CTextLabel* AddLabel();
  void ShowLabels();
  // Unset when the style has none.
  const ImageRef& ChoosePicture() const;

  CView* track_;
  CTextLabel* left_;
  CTextLabel* right_;
  PerLook<ImageRef> on_images_;
  PerLook<ImageRef> off_images_;
  int32_t label_mode_ = kOnOffLabels;
  bool capitals_ = false;
  bool on_ = false;
};

}  // namespace foyer
