#pragma once

#include <string_view>

#include "toolkit/widgets/buttons/icon_text_button.h"

namespace foyer {

// The general button: it shows its bound value as a text, with an icon beside or above it. It reports
// Activated for Enter and a click, FocusGained and FocusLost, and on request PointerEntered and PointerLeft.
class COptionRowButton final : public CIconTextButton {
 public:
  explicit COptionRowButton(CView* parent) : CIconTextButton(parent) {}

  // Shows a text that is not the bound value.
  void SetTitleText(std::u16string_view text);

  void Activate() override;
  void ApplyProperties(PropertyList properties) override;
  void SetData(BoundValue value) override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& event) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

 private:
  void ShowTextBesideIcon(std::u16string_view text);
  void ShowTextBelowIcon(std::u16string_view text);
  void GrowToText();
  void ReportHover(WidgetEventCode code);

  bool activate_on_focus_ = false;  // and not on a click, which gives it the focus anyway
  bool activate_unfocusable_ = false;
  bool report_hover_ = false;
};

}  // namespace foyer
