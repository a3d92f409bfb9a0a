#pragma once

#include "toolkit/widgets/buttons/two_layer_button.h"

namespace foyer {

// A check box of four pictures, which reports Activated and leaves it to its owner to select it. All four
// come from the normal image source, and their looks have a meaning of their own:
//
//                  at rest   under the pointer
//   not selected   Normal    Focused
//   selected       Hover     HoverFocused
//
// The focus shows the Focused picture, over the Hover one if selected; so its middle should be clear.
class CTitleWidget final : public CTwoLayerButton {
 public:
  explicit CTitleWidget(CView* parent);

  bool IsSelected() const { return selected_; }
  void SetSelected(bool on);

  void Activate() override;
  void UpdateAppearance() override;
  void OnClick(const PointerEvent& /*event*/) override { Activate(); }
  bool OnKeyAction(UiAction action) override;

 private:
  void Show(Look look, CView* layer) const;

  bool selected_ = false;
};

}  // namespace foyer
