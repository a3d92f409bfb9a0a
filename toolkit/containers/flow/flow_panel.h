#pragma once

#include "toolkit/containers/flow/flow_layout.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// Rows of widgets that the user can rearrange with the pointer. The focus visits them from left to right.
class CFlowPanel final : public CWidgetBase {
 public:
  explicit CFlowPanel(CView* parent);

  CView* GetBodyView() override { return items_; }

  void ApplyProperties(PropertyList properties) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnEvent(ViewEvent event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView* items_;
  RefPtr<CFlowLayout> layout_ = MakeRef<CFlowLayout>();
};

}  // namespace foyer
