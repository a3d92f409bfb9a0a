#include "toolkit/text/text_label.h"

#include <algorithm>

#include "toolkit/fonts.h"

namespace foyer {
namespace {

constexpr int kCaretHeight = 16;
// Added to a height that is fitted to the text.
constexpr int kHeightSlack = 4;
// The shadow lies this much less than its spread away from the text, and is blurred by as much.
constexpr int kShadowSlack = 2;

constexpr std::u16string_view kControls = u"\t\r\n";

std::u16string WithSpacesForControls(std::u16string_view text) {
  std::u16string spaced(text);
  std::ranges::replace_if(
      spaced, [](char16_t c) { return kControls.find(c) != kControls.npos; }, u' ');
  return spaced;
}

// Looks at every character rather than stopping at the first found, which lets the loop work on many at once.
bool HoldsCodeOrControl(std::u16string_view text) {
  bool found = false;
  for (const char16_t c : text) found |= (c < u' ') | (c == u'\\');
  return found;
}

}  // namespace

CTextLabel::CTextLabel(CView* parent) : CWidget(parent) {
  SetClass(&kClass);
  GetView()->SetHasContent(true);
}

void CTextLabel::SetText(std::u16string_view text) {
  // `text` may be a part of the old one.
  if (text != text_) return TakeText(std::u16string(text));
  if (!text.empty()) FitView();
}

void CTextLabel::TakeText(std::u16string text) {
  if (text.empty() && text_.empty()) return;
  if (text != text_) {
    text_ = std::move(text);
    // Codes begin, and tabs and line ends are, below a space or at a backslash: most texts hold none of them,
    // and are looked through only once.
    const bool simple = !HoldsCodeOrControl(text_);
    plain_is_text_ = simple || !MayHoldColorCodes(text_);
    colored_ = plain_is_text_ ? ColoredText{} : ParseColorCodes(text_);
    drawn_is_plain_ = simple || GetPlainText().find_first_of(kControls) == std::u16string::npos;
    drawn_ = drawn_is_plain_ ? std::u16string() : WithSpacesForControls(GetPlainText());
    cache_.reset();
    GetView()->RequestRedraw();
  }
  FitView();
}

void CTextLabel::FitView() {
  CView* const view = GetView();
  const int shadow = view->GetDrawShadow() ? 2 * shadow_spread_ : 0;
  const auto fitted_width = [&] { return 2 * margin_x_ + GetTextWidth() - right_inset_ + shadow; };
  const auto fitted_height = [&](int width) {
    return GetTextHeight(width) + 2 * margin_y_ + kHeightSlack + shadow;
  };

  if (view->GetAutoSize()) {
    // The view becomes as wide as the whole text, so only its newlines break it.
    view->SetWidth(fitted_width());
    view->SetHeight(fitted_height(GetTextBox().width()));
  } else if (view->GetAutoHeight()) {
    view->SetHeight(fitted_height(GetTextBox().width()));
  } else if (view->GetAutoWidth()) {
    view->SetWidth(fitted_width());
  }
}

gfx::Font CTextLabel::GetFont() const {
  return {.typeface = FindSetupFont(font_key_.value_or(Guid{})), .size = GetDrawnFontSize()};
}

int CTextLabel::GetDrawnFontSize() const { return font_size_ > 0 ? font_size_ : gfx::Font{}.size; }

void CTextLabel::SetLineSpacing(float factor, float addition) {
  Change(spacing_factor_, factor);
  Change(spacing_addition_, addition);
}

float CTextLabel::GetLineHeight() const {
  return static_cast<float>(GetDrawnFontSize()) * spacing_factor_ + spacing_addition_;
}

int CTextLabel::GetTextWidth() const { return GetFont().Measure(GetDrawn()); }

int CTextLabel::GetTextHeight(int width) const {
  return static_cast<int>(static_cast<float>(GetLines(width).size()) * GetLineHeight());
}

gfx::Rect CTextLabel::GetTextBox() const {
  return gfx::Rect::FromSize(margin_x_ + left_inset_, margin_y_,
                             GetView()->GetWidth() - 2 * margin_x_ - right_inset_,
                             GetView()->GetHeight() - 2 * margin_y_);
}

std::span<const TextLine> CTextLabel::GetLines(int width) const {
  const gfx::Font font = GetFont();
  const LineBreaks breaks = word_wrap_ ? LineBreaks::AtWords : LineBreaks::AtCharacters;
  if (!cache_ || cache_->width != width || cache_->font != font || cache_->breaks != breaks) {
    std::vector<TextLine> lines = BreakLines(GetPlainText(), font, width, breaks);
    std::vector<int> widths(lines.size(), LineCache::kUnmeasured);
    cache_ = LineCache{width, font, breaks, std::move(lines), std::move(widths)};
  }
  const std::span<const TextLine> lines = cache_->lines;
  return multi_line_ || lines.empty() ? lines : lines.first(1);
}

std::u16string_view CTextLabel::GetCharacters(size_t begin, size_t end) const {
  return GetDrawn().substr(begin, end - begin);
}

// The first line is always placed, and the others for as long as their tops are inside the box.
std::vector<CTextLabel::PlacedLine> CTextLabel::PlaceLines() const {
  const gfx::Rect box = GetTextBox();
  const gfx::Font font = GetFont();
  const int spare = box.height() - GetTextHeight(box.width());
  const int first_top = box.top + (v_align_ == Alignment::Center ? spare / 2
                                   : v_align_ == Alignment::End  ? spare
                                                                 : 0);

  std::vector<PlacedLine> placed;
  for (const TextLine& line : GetLines(box.width())) {
    const int top = first_top + static_cast<int>(static_cast<float>(placed.size()) * GetLineHeight());
    if (!placed.empty() && top >= box.bottom) break;
    // The lines are those of the cache, in its order.
    int& width = cache_->widths[placed.size()];
    if (width == LineCache::kUnmeasured)
      width = font.Measure(WithoutTrailingSpace(GetCharacters(line.begin, line.end)));
    const int room = GetView()->GetWidth() - width;
    const int left = h_align_ == Alignment::Center ? room / 2 : h_align_ == Alignment::End ? room : box.left;
    placed.push_back({line, left, top, width});
  }
  return placed;
}

gfx::Rect CTextLabel::GetTextBounds() const {
  gfx::Rect bounds;
  for (const PlacedLine& line : PlaceLines()) {
    bounds =
        bounds.Union(gfx::Rect::FromSize(line.left, line.top, line.width, static_cast<int>(GetLineHeight())));
  }
  return bounds;
}

bool CTextLabel::IsTextCut() const {
  const std::vector<PlacedLine> lines = PlaceLines();
  if ((lines.empty() ? 0 : lines.back().range.end) < WithoutTrailingSpace(GetDrawn()).size()) return true;
  // The room between lines may hang over the edge.
  const gfx::Rect bounds = GetTextBounds();
  const int slack = static_cast<int>(spacing_addition_) / 2;
  return bounds.left < 0 || bounds.right > GetView()->GetWidth() || bounds.top < -slack ||
         bounds.bottom > GetView()->GetHeight() + slack;
}

void CTextLabel::Paint(gfx::Canvas& canvas) {
  const gfx::Font font = GetFont();
  const std::vector<PlacedLine> lines = PlaceLines();
  if (GetView()->GetDrawShadow()) {
    const int offset = shadow_spread_ - kShadowSlack;
    const int ascent = font.Metrics().ascent;
    for (const PlacedLine& line : lines) {
      canvas.DrawText(GetCharacters(line.range.begin, line.range.end),
                      {line.left + offset, line.top + ascent + offset}, font,
                      {.color = shadow_color_, .blur = {offset}});
    }
  }
  for (const PlacedLine& line : lines) PaintLine(canvas, line, font);
  if (caret_) PaintCaret(canvas, lines, font);
}

void CTextLabel::PaintLine(gfx::Canvas& canvas, const PlacedLine& line, const gfx::Font& font) const {
  gfx::Paint paint{.color = GetView()->GetColor(), .blur = {blur_radius_, GetView()->GetGlowStyle()}};
  gfx::PointF pen(line.left, line.top + font.Metrics().ascent);
  size_t begin = line.range.begin;
  for (const ColoredText::Change& change : colored_.changes) {
    if (change.position >= line.range.end) break;
    if (change.position > begin) {
      pen.x = canvas.DrawText(GetCharacters(begin, change.position), pen, font, paint);
      begin = change.position;
    }
    paint.color = change.color;
  }
  canvas.DrawText(GetCharacters(begin, line.range.end), pen, font, paint);
}

void CTextLabel::PaintCaret(gfx::Canvas& canvas, std::span<const PlacedLine> lines,
                            const gfx::Font& font) const {
  const int width = GetView()->GetWidth();
  gfx::Point corner = GetTextBox().origin();
  if (lines.empty()) {
    // Of an empty text it stands where the text would begin.
    if (h_align_ == Alignment::Center) corner.x = width / 2;
    if (h_align_ == Alignment::End) corner.x = width;
  } else {
    const size_t index = std::min(*caret_, GetDrawn().size());
    const auto line =
        std::ranges::find_if(lines, [index](const PlacedLine& l) { return l.range.end >= index; });
    if (line == lines.end()) return;
    corner = {line->left + font.Measure(GetCharacters(line->range.begin, index)), line->top};

    // Behind the newline or the space that ended a line, it stands at the start of the next.
    const bool has_next = line + 1 != lines.end();
    const char16_t before = index == line->range.end ? GetPlainText()[index - 1] : u'\0';
    if (multi_line_ && (before == u'\n' || (before == u' ' && has_next))) {
      corner = {has_next ? line[1].left : line->left, line->top + static_cast<int>(GetLineHeight())};
    }
  }
  // Behind a text that reaches the view's right edge it stands on the last column, not past it.
  corner.x = std::min(corner.x, width - 1);
  const int baseline = corner.y + font.Metrics().ascent;
  canvas.FillRect(gfx::Rect::FromSize(corner.x, baseline - kCaretHeight, 1, kCaretHeight),
                  caret_color_.value_or(GetView()->GetColor()));
}

}  // namespace foyer
