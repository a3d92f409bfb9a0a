#pragma once

#include <string>

#include "platform/base/wiped_text.h"
#include "toolkit/text/text_label.h"
#include "toolkit/widgets/base/widget_base.h"
#include "toolkit/widgets/values/number_limits.h"

namespace foyer {

// A field for one line of text, a password or a number. Its details are a LengthRange or a NumberRange.
//
// It reports EditStarted when the user changes the entry, and Activated, with the new value, when an entry
// within its limits is committed: by Enter, and with the CommitOnChange property also by "+", "-" and leaving
// the box. A password box reports every key instead, and its text only if the owner takes password texts.
//
// While the box is being edited, from gaining the focus or the next key until Enter, Esc or the focus
// leaving, a steady caret stands behind the entry.
class CEditBox final : public CWidgetBase {
 public:
  explicit CEditBox(CView* parent);

  CView* GetBodyView() override { return label_->GetView(); }
  CTextLabel* GetLabel() const { return label_; }
  // The entry as it stands, committed or not, and never masked.
  const std::u16string& GetText() const { return text_.str(); }

  void ApplyProperties(PropertyList properties) override;
  // Drops whatever was being typed. Without a value the box takes no keys.
  void SetData(BoundValue value) override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& event) override;
  void OnDrop(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  bool HoldsNumber() const { return IsNumber(GetValueType()); }
  bool HoldsPassword() const { return GetValueType() == ValueType::Password; }
  bool TakesKeys() const { return IsEnabled() && !GetData().empty(); }
  bool IsEditing() const { return editing_ && IsFocused() && TakesKeys(); }
  NumberRange GetRange() const;
  NumberLimits GetLimits() const { return {GetRange(), GetValueType()}; }
  LengthRange GetLengths() const;

  // These return whether the key was the box's to handle.
  bool Edit(UiAction action);
  bool Type(UiAction action);
  bool TypeSpace();
  bool Erase();
  bool Step(UiAction action);
  bool Accepts(char16_t character) const;
  void StepNumber(bool up);

  void Enter();
  void Leave();
  void Commit();
  void CommitNumber();
  void SetNumber(uint64_t number);

  void ShowEntry();
  void ShowCaret();
  void FitToLabel();

  CTextLabel* label_;
  // A password must leave no copy behind, so neither text gives up a buffer unwiped.
  WipedText committed_;
  WipedText text_;
  bool modified_ = false;
  bool editing_ = false;
  bool commit_on_change_ = false;
};

}  // namespace foyer
