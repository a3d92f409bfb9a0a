#pragma once

#include "toolkit/app/periodic_timers.h"
#include "toolkit/text/text_label.h"
#include "toolkit/widgets/base/widget_base.h"
#include "toolkit/widgets/buttons/option_row_button.h"

namespace foyer {

// The date, weekday and time of the real-time clock, with a small button. It is designed for 170 x 36, and
// reports Activated for Enter and a click. The style's icon replaces the picture of the button.
class CClock final : public CWidgetBase {
 public:
  explicit CClock(CView* parent);

  CView* GetBodyView() override { return date_->GetView(); }

  void Activate() override;
  void ApplyProperties(PropertyList properties) override;
  void SetState(WidgetState state) override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& /*event*/) override { Activate(); }
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;

 private:
  CTextLabel* AddLabel(int font_size);
  void PlaceLabels();
  void ShowTime();

  COptionRowButton* button_;
  CTextLabel* date_;
  CTextLabel* time_;
  CTextLabel* weekday_;
  CPeriodicTimer timer_;
};

}  // namespace foyer
