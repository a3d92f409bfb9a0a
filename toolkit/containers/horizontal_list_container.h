#pragma once

#include "toolkit/containers/focus_search.h"
#include "toolkit/containers/scroll_view.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// A strip of widgets side by side, such as a tab bar. Left and Right move the focus along it, and it scrolls
// to keep the focused one in sight.
class CHorizontalListContainer final : public CWidgetBase {
 public:
  static constexpr ClassDescriptor kClass{"CHorizontalListContainer"};

  explicit CHorizontalListContainer(CView* parent);

  CView* GetBodyView() override { return content_; }

  void ApplyProperties(PropertyList properties) override;
  bool OnKeyAction(UiAction action) override;
  void OnEvent(ViewEvent event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView* FindNeighbour(FocusDirection direction) const;
  bool StepBack();
  bool StepForward();
  bool StepTo(CView* view);
  // Focuses one end of the whole focus list, and shows `shown`, or else that view.
  bool JumpTo(FocusTarget end, const CView* shown);
  void Show(const CView* view);

  CScrollView* scroll_view_;
  CView* content_;
  RefPtr<CListLayout> layout_ = MakeRef<CListLayout>(Orientation::Horizontal);
  bool activate_on_focus_ = false;
  bool no_wrap_ = false;
};

}  // namespace foyer
