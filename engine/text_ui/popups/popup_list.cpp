#include "engine/text_ui/popups/popup_list.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/text_ui/text_metrics.h"

namespace foyer {
namespace {

// The rows that the longest list leaves to its title, its legend and the margins.
constexpr size_t kReservedRows = 10;
// The columns that the widest item and the widest title leave free.
constexpr size_t kItemReservedColumns = 6;
constexpr size_t kTitleReservedColumns = 9;
constexpr size_t kTitleMargin = 7;
constexpr size_t kLegendMargin = 4;
constexpr size_t kTitleBoxRows = 2;

}  // namespace

PopupList::PopupList(std::u16string_view title, std::u16string_view legend, std::vector<PopupListItem> items)
    : PopupWindow(title),
      legend_(legend),
      items_(std::move(items)),
      listed_count_(std::ranges::count_if(items_, &PopupListItem::IsListed)),
      saved_screen_(SaveScreen()) {
  SetDimensions(0, std::min(listed_count_ + kFrame, gScreenRows - kReservedRows));
  SetDimensions(NeededWidth(), bounds().height);
}

PopupList::~PopupList() { RestoreScreen(std::move(saved_screen_)); }

size_t PopupList::NeededWidth() const {
  size_t width = 0;
  for (size_t i = 0; i < listed_count_; ++i) {
    if (items_[i].text) width = std::max(width, TextCellWidth(*items_[i].text));
  }
  width = std::min(width, gScreenColumns - kItemReservedColumns);
  if (!title().empty()) {
    width = std::max(width,
                     std::min(TextCellWidth(title()), gScreenColumns - kTitleReservedColumns) + kTitleMargin);
  }
  if (!legend_.empty()) width = std::max(width, WidestLineWidth(legend_) + kLegendMargin);
  return width + kPaddedFrame + (has_scroll_bar() ? 1 : 0);
}

bool PopupList::Select(size_t index) {
  if (index >= listed_count_ || !items_[index].IsSelectable()) {
    index = std::ranges::find_if(items_, &PopupListItem::IsSelectable) - items_.begin();
  }
  if (index == items_.size()) return false;
  selection_ = index;
  return true;
}

void PopupList::Draw() {
  Center();
  DrawFrames();
  if (has_scroll_bar()) {
    ScrollToSelection();
    DrawScrollBar();
  }
  for (size_t i = 0; i < visible_count(); ++i) DrawItem(first_visible_ + i, bounds().row + 1 + i);
}

// The bounds are those of the items' frame; the title and the legend are attached above and below.
void PopupList::DrawFrames() const {
  const CellRect& list = bounds();
  const std::vector<std::u16string_view> legend = SplitLines(legend_);
  const size_t legend_lines = std::min(legend.size(), gScreenRows - list.bottom() - kFrame);
  const size_t above = title().empty() ? 0 : kTitleBoxRows;
  const size_t below = legend.empty() ? 0 : legend_lines + 1;
  const CellRect whole{list.column, list.row - above, list.width, above + list.height + below};

  FillArea(whole, colors());
  DrawBox(whole);
  if (above != 0) {
    DrawPopupTitle(title(), list.row - 1);
    DrawSeparator(list.row);
  }
  if (below != 0) DrawSeparator(list.bottom() - 1);
  for (size_t i = 0; i < legend_lines; ++i) DrawPopupTitle(legend[i], list.bottom() + i);
  AddDirtyRows(whole.row, whole.bottom() - 1);
}

void PopupList::ScrollToSelection() {
  const size_t next_below = first_visible_ + visible_count();
  if (selection_ < first_visible_) {
    first_visible_ = selection_;
  } else if (selection_ >= next_below) {
    // A jump puts the selection at the top, if enough items follow it to fill the window.
    const bool jump = selection_ > next_below && selection_ + visible_count() <= listed_count_;
    first_visible_ = jump ? selection_ : selection_ + 1 - visible_count();
  }
}

void PopupList::DrawScrollBar() const {
  const size_t column = bounds().right() - kFrame;
  const size_t track_row = bounds().row + 2;
  const size_t track_length = visible_count() - 2;  // Between the two arrows.
  const size_t last_visible = first_visible_ + visible_count() - 1;
  const size_t thumb_start = std::min(visible_count() * first_visible_ / listed_count_, track_length - 1);
  const size_t thumb_end =
      std::clamp(visible_count() * last_visible / listed_count_, thumb_start + 1, track_length);

  DrawRepeatedAt(column, track_row - 1, glyph::kUpTriangle, 1, colors());
  for (size_t i = 0; i < track_length; ++i) {
    const bool thumb = i >= thumb_start && i < thumb_end;
    DrawRepeatedAt(column, track_row + i, thumb ? glyph::kFullBlock : glyph::kLightShade, 1, colors());
  }
  DrawRepeatedAt(column, track_row + track_length, glyph::kDownTriangle, 1, colors());
}

void PopupList::DrawItem(size_t index, size_t row) const {
  const CellRect& list = bounds();
  const PopupListItem& item = items_[index];
  if (!item.text) {
    if (has_scroll_bar()) {
      DrawRule(list.column, row, list.width - kFrame, glyph::kLeftTee, glyph::kHorizontal);
    } else {
      DrawSeparator(row);
    }
    return;
  }
  TextAttribute item_colors = index == selection_ ? attribute::kWhiteOnBlack : colors();
  if (item.kind == PostMenuItemKind::Inactive)
    item_colors = attribute::WithForeground(colors(), attribute::kLightGrey);
  const size_t room = list.width - kPaddedFrame - (has_scroll_bar() ? 1 : 0);
  DrawStringAt(list.column + kPaddedFrame / 2, row, CutToWidth(*item.text, room), item_colors);
}

void PopupList::HandleKey(const KeyRecord& key) {
  chosen_.reset();
  cancelled_ = false;
  switch (MapKeyToAction(key)) {
    case UiAction::Up:
      MoveSelection(listed_count_ - 1);
      break;
    case UiAction::Down:
      MoveSelection(1);
      break;
    case UiAction::PageUp:
    case UiAction::PageDown:
      break;
    case UiAction::Select:
      if (listed_count_ != 0) chosen_ = selection_;
      break;
    case UiAction::Escape:
      cancelled_ = true;
      break;
    default:
      TryHotKey(key);
  }
}

// Steps round the list to the next selectable item; a step of one less than the count goes backwards.
void PopupList::MoveSelection(size_t step) {
  size_t index = selection_;
  for (size_t tried = 0; tried < listed_count_; ++tried) {
    index = (index + step) % listed_count_;
    if (items_[index].IsSelectable()) {
      selection_ = index;
      return;
    }
  }
}

void PopupList::TryHotKey(const KeyRecord& key) {
  for (size_t i = 0; i < items_.size(); ++i) {
    const size_t index = (selection_ + i) % items_.size();
    const PopupListItem& item = items_[index];
    if (!item.IsSelectable() && item.kind != PostMenuItemKind::Hidden) continue;
    if (item.hot_key == PostKey{} || !KeyMatches(key, item.hot_key)) continue;
    if (item.IsSelectable()) selection_ = index;
    chosen_ = index;
    return;
  }
}

}  // namespace foyer
