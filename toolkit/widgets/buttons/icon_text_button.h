#pragma once

#include <string_view>

#include "toolkit/text/text_label.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// What the option-row button and the item button share: a focusable text with an icon beside it, whose
// colours and pictures follow its look.
class CIconTextButton : public CWidgetBase {
 public:
  CTextLabel* GetLabel() const { return label_; }
  CView* GetIconView() const { return icon_; }
  // Holds the label, and shows the look's background image.
  CView* GetBodyView() override { return text_area_; }

  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void UpdateHighlight() override;

 protected:
  explicit CIconTextButton(CView* parent);

  // For ApplyProperties: the first for each property, the second after the last.
  void ApplyButtonProperty(const WidgetProperty& property);
  void FinishStyle();

  IconPlacement GetIconPlacement() const { return icon_placement_; }
  bool HasIconBeside() const;
  bool HasIcons() const;
  int GetValueWidth() const { return value_width_; }
  uint8_t GetTextAreaAlpha() const { return text_area_alpha_; }

  // Shows a text, and gives the button the width of the text and of an icon beside it.
  void FitToText(std::u16string_view text);
  // Puts the icon and the text area side by side, and centres both in height.
  void PlaceIconBeside();

  // The button is where the focus last was, and is shown as a faint form of the focused look.
  bool IsOnlyHighlighted() const { return IsHighlighted() && GetLook() == Look::Normal; }
  Look GetShownLook() const { return IsOnlyHighlighted() ? Look::Focused : GetLook(); }
  // Shows the backgrounds of that look, with a colour for the text unless it is unset.
  void ShowColors(gfx::Color text_color);

 private:
  void ShowBackground(Look look);

  CView* icon_;
  CView* text_area_;
  CTextLabel* label_;

  IconPlacement icon_placement_ = IconPlacement::None;
  int value_width_ = 200;  // the room that a text gets before the button is fitted to it
  gfx::Color text_background_ = gfx::kTransparent;
  gfx::Color focused_text_background_ = kUnsetColor;
  uint8_t text_area_alpha_ = gfx::kOpaque;
};

}  // namespace foyer
