#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/guid.h"
#include "toolkit/text/color_codes.h"
#include "toolkit/text/text_layout.h"
#include "toolkit/theme.h"
#include "toolkit/views/view.h"
#include "toolkit/views/widget.h"

namespace foyer {

// Draws a text in its view's colour, with a shadow when the view draws one. Every text on the screen is one.
class CTextLabel final : public CWidget {
 public:
  static constexpr ClassDescriptor kClass{"CTextLabel"};

  explicit CTextLabel(CView* parent);

  // Copies the text, which may hold colour codes. Where the view has auto size, auto height or auto width, it
  // is fitted to the text now, and at no other time: so make the other settings first.
  void SetText(std::u16string_view text);
  // The same, taking the text over.
  void TakeText(std::u16string text);
  const std::u16string& GetText() const { return text_; }
  const std::u16string& GetPlainText() const { return plain_is_text_ ? text_ : colored_.plain; }

  int GetFontSize() const { return font_size_; }
  void SetFontSize(int size) { Change(font_size_, size); }
  // The GUID of a font file. Without one, or when it is not loaded, the first font is used.
  void SetFont(const std::optional<Guid>& key) { Change(font_key_, key); }
  gfx::Font GetFont() const;

  // Of the text within the view. It starts at the left, and centred in height.
  void SetHAlign(Alignment alignment) { Change(h_align_, alignment); }
  void SetVAlign(Alignment alignment) { Change(v_align_, alignment); }
  int GetMarginX() const { return margin_x_; }
  int GetMarginY() const { return margin_y_; }
  void SetMarginX(int margin) { Change(margin_x_, margin); }
  void SetMarginY(int margin) { Change(margin_y_, margin); }
  // The left inset moves the text to the right; the right one narrows the room for it.
  void SetLeftInset(int inset) { Change(left_inset_, inset); }
  void SetRightInset(int inset) { Change(right_inset_, inset); }

  // Both start set. Without multi-line only the first line is drawn; without word wrap lines end anywhere.
  void SetMultiLine(bool on) { Change(multi_line_, on); }
  void SetWordWrap(bool on) { Change(word_wrap_, on); }
  // A line is `font size * factor + addition` high.
  void SetLineSpacing(float factor, float addition);

  // Softens the text in the view's glow style; 0 leaves it sharp.
  void SetBlur(int radius) { Change(blur_radius_, radius); }
  void SetShadowColor(gfx::Color color) { Change(shadow_color_, color); }
  int GetShadowSpread() const { return shadow_spread_; }
  void SetShadowSpread(int spread) { Change(shadow_spread_, spread); }
  // Before that character of the plain text, or none.
  void SetCaret(std::optional<size_t> index) { Change(caret_, index); }
  // Without one, the caret takes the view's colour.
  void SetCaretColor(std::optional<gfx::Color> color) { Change(caret_color_, color); }

  // Of the whole text on one line.
  int GetTextWidth() const;
  // Of the lines that the text breaks into at a width.
  int GetTextHeight(int width) const;
  // Where the text lies, in the view's coordinates. It reaches beyond the view when the text does not fit.
  gfx::Rect GetTextBounds() const;
  // True when some of the text is not drawn, or is cut off by the view's edge.
  bool IsTextCut() const;

  void Paint(gfx::Canvas& canvas) override;

 private:
  struct PlacedLine {
    TextLine range;
    int left;
    int top;
    int width;
  };

  // The lines of the last width and font that were asked for.
  struct LineCache {
    int width;
    gfx::Font font;
    LineBreaks breaks;
    std::vector<TextLine> lines;
    // Of each line as drawn, measured when it is first placed; kUnmeasured until then.
    static constexpr int kUnmeasured = -1;
    std::vector<int> widths;
  };

  template <typename Value>
  void Change(Value& field, const Value& value) {
    if (field == value) return;
    field = value;
    GetView()->RequestRedraw();
  }

  void FitView();
  // The size of GetFont, without looking for its typeface.
  int GetDrawnFontSize() const;
  float GetLineHeight() const;
  gfx::Rect GetTextBox() const;
  std::span<const TextLine> GetLines(int width) const;
  std::u16string_view GetCharacters(size_t begin, size_t end) const;
  std::vector<PlacedLine> PlaceLines() const;
  void PaintLine(gfx::Canvas& canvas, const PlacedLine& line, const gfx::Font& font) const;
  void PaintCaret(gfx::Canvas& canvas, std::span<const PlacedLine> lines, const gfx::Font& font) const;

  std::u16string text_;
  // The drawn text is the plain text with spaces for its tabs and line ends. Most texts have neither codes
  // nor such characters, and are then kept once.
  std::u16string_view GetDrawn() const {
    return drawn_is_plain_ ? std::u16string_view(GetPlainText()) : drawn_;
  }

  ColoredText colored_;
  std::u16string drawn_;
  bool plain_is_text_ = true;
  bool drawn_is_plain_ = true;
  mutable std::optional<LineCache> cache_;

  int font_size_ = theme::kBody;
  std::optional<Guid> font_key_;
  Alignment h_align_ = Alignment::Start;
  Alignment v_align_ = Alignment::Center;
  int margin_x_ = 0;
  int margin_y_ = 0;
  int left_inset_ = 0;
  int right_inset_ = 0;
  bool multi_line_ = true;
  bool word_wrap_ = true;
  float spacing_factor_ = 1;
  float spacing_addition_ = 4;
  int blur_radius_ = 0;
  gfx::Color shadow_color_ = theme::kTextShadow;
  int shadow_spread_ = 4;
  std::optional<size_t> caret_;
  std::optional<gfx::Color> caret_color_;
};

}  // namespace foyer
