#pragma once

#include "toolkit/widgets/buttons/icon_text_button.h"

namespace foyer {

// An entry of a list that the user can open or remove. F4, a middle click and Activate report Activated with
// EventDetail::OpenItem; Delete and a click on the icon at its right end report a plain Activated, to remove
// it.
class CItemButton final : public CIconTextButton {
 public:
  explicit CItemButton(CView* parent)
      : CIconTextButton(parent), remove_icon_(CView::Create(GetFrameBody())) {}

  void Activate() override { Report(EventDetail::OpenItem); }
  void ApplyProperties(PropertyList properties) override;
  void SetData(BoundValue value) override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& event) override;
  void OnMiddleClick(const PointerEvent& event) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnFocusLost() override;

 private:
  void Report(EventDetail detail);
  bool IsInRemoveStrip(const PointerEvent& event) const;
  void ShowRemoveIcon();

  CView* remove_icon_;
  uint16_t remove_icon_id_ = 0;
  uint16_t hot_remove_icon_id_ = 0;
  bool pointer_on_remove_icon_ = false;
};

}  // namespace foyer
