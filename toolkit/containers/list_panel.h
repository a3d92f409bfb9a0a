#pragma once

#include "toolkit/app/deferred_update.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// A stack of widgets that stays out of sight until the pointer touches its top right corner. It then slides
// in, and out again when the pointer leaves it to the left. Its children take the focus only while it is in.
class CListPanel final : public CWidgetBase {
 public:
  explicit CListPanel(CView* parent);

  CView* GetBodyView() override { return inner_; }
  // True while it is in, or sliding in.
  bool IsShown() const { return shown_; }

  void ApplyProperties(PropertyList properties) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnEvent(ViewEvent event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void StartSlide(bool in);
  void OnSlideStep(double progress);
  void OnSlideEnd();
  void RegisterChildren();

  CView* inner_;
  RefPtr<CListLayout> layout_ = MakeRef<CListLayout>(Orientation::Horizontal);
  CAnimation slide_;
  int home_x_ = 0;
  bool shown_ = false;
  // Runs after the owner has registered new children as enabled.
  CDeferredUpdateNode registration_{[this] { RegisterChildren(); }};
};

}  // namespace foyer
