#pragma once

#include "toolkit/containers/flow/packed_flow_layout.h"
#include "toolkit/containers/focus_search.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// Values of style::Placement.
namespace placement {
// Left, Right and Tab go to the ancestors.
inline constexpr int32_t kPassKeys = 0;
// Left, Right and Tab cycle through the children.
inline constexpr int32_t kCycleWithTab = 1;
// Left and Right cycle.
inline constexpr int32_t kCycle = 2;
// The same, with the children packed from the bottom right.
inline constexpr int32_t kFromRight = 3;
}  // namespace placement

// A group of widgets, such as a row of a page, which lights up as a whole while one of them has the focus or
// the pointer. It reports FocusWithin when the focus enters, and with EventDetail::Left when it leaves.
// With auto height it is as high as its children need.
class CFocusFlowPanel final : public CWidgetBase {
 public:
  explicit CFocusFlowPanel(CView* parent);
  ~CFocusFlowPanel() override { layout_->on_laid_out = nullptr; }

  CView* GetBodyView() override { return content_; }

  void ApplyProperties(PropertyList properties) override;
  bool OnKeyAction(UiAction /*action*/) override { return false; }
  void OnEvent(ViewEvent event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void FitToContent();
  void SetInnerHeight(int height);
  void Cycle(FocusDirection direction);
  void OnFocusWithin(bool entered);
  void LightUp(Look look);
  void Darken();
  // Made the first time the panel lights up, under the content: most rows of a long page never do.
  CView& GetBackdrop();
  void FitBackdrop();

  CView* backdrop_ = nullptr;
  CView* content_;
  RefPtr<CPackedFlowLayout> layout_ = MakeRef<CPackedFlowLayout>();
  int32_t placement_ = placement::kPassKeys;
  bool focus_within_ = false;
};

}  // namespace foyer
