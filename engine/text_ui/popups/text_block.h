#pragma once

#include <string>
#include <string_view>

#include "engine/text_ui/popups/ui_control.h"

namespace foyer {

// A text wrapped to the block's width. Lines beyond its height are left out.
class TextBlock final : public UiControl {
 public:
  const std::u16string& text() const { return text_; }
  void SetText(std::u16string_view text) { text_ = text; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

  // The rows that the text needs at the given width.
  size_t GetControlHeight(size_t width) const;

  void Draw() override;

 private:
  std::u16string text_;
  TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace foyer
