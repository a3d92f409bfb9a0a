#include "toolkit/widgets/options/option_list.h"

#include <algorithm>

#include "toolkit/widgets/options/option_choice.h"
#include "toolkit/widgets/options/option_tags.h"

namespace foyer {
namespace {

// From the edges of the view to the rows, which lie within the frame.
constexpr int kSidePadding = 3;
constexpr int kEndPadding = 4;

}  // namespace

COptionList::COptionList(CView* parent)
    : CWidgetBase(parent),
      scroll_view_(MakeWidget<CScrollView>(GetFrameBody(), Orientation::Vertical)),
      content_(CView::Create(scroll_view_->GetView())) {
  scroll_view_->GetView()->SetPosition(kSidePadding, kEndPadding);
  content_->SetAutoHeight(true);
  content_->SetLayout(MakeRef<CListLayout>(Orientation::Vertical));
  scroll_view_->SetContent(content_);

  GetStyle().text_colors[Look::Normal] = theme::kText;
  SetFillColor(theme::kOptionList);
  SetFrameColor(theme::kWidgetFrame);
  GetView()->SetDrawShadow(true);
  GetView()->SetDrawFrame(true);
  GetView()->SetDrawFill(true);
}

void COptionList::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    colors_.Store(property);
    style::ListFitsRows.Store(property, fits_rows_);
    style::CloseOnDrop.Store(property, close_on_drop_);
    style::Height.Store(property, styled_height_);
    if (property.id == PropertyId::FrameColor) SetFrameColor(GetStyle().frame_colors[Look::Normal]);
    if (property.id == PropertyId::FillColor) SetFillColor(GetStyle().fill_colors[Look::Normal]);
  }
  if (!rows_.empty()) BuildRows();
}

void COptionList::SetUserData(ValueDetails details) {
  CWidgetBase::SetUserData(std::move(details));
  BuildRows();
}

void COptionList::BuildRows() {
  const auto* options = GetUserData<OptionData>();
  const size_t count = options ? CountShownOptions(*options) : 0;
  {
    const LayoutBatch batch(content_);
    for (; rows_.size() > count; rows_.pop_back()) rows_.back()->GetView()->RemoveFromParent();
    while (rows_.size() < count) {
      const size_t index = rows_.size();
      rows_.push_back(MakeWidget<COptionRow>(content_));
      ListenTo(rows_.back(), [this, index](const WidgetEvent&) {
        if (GetView()->GetFocusable()) Choose(index);
      });
    }
    for (size_t i = 0; i < count; ++i) FillRow(*rows_[i], options->entries[i]);
  }
  FitToRows();
  Highlight(highlighted_ < count ? highlighted_ : 0);
}

void COptionList::FillRow(COptionRow& row, std::u16string_view entry) const {
  WidgetStyle& style = row.GetStyle();
  colors_.ApplyTo(style, GetStyle());
  if (const auto tag = ParseColorTag(entry)) {
    entry = tag->text;
    style.text_colors[Look::Normal] = tag->color;
    style.background_colors[Look::Normal] = tag->background;
  }
  GetStyle().ApplyFontTo(row.GetLabel());
  row.GetView()->SetWidth(content_->GetWidth());
  // A row without a text would have no height, and could be chosen unseen.
  row.SetData(BoundValue::Text(entry.empty() ? u" " : entry));
  row.SetShownDisabled(GetState() == WidgetState::Disabled);
  row.UpdateAppearance();
}

void COptionList::FitToRows() {
  if (rows_.empty()) return;
  const CView& last = *rows_[std::min(rows_.size(), kMostVisibleRows) - 1]->GetView();
  GetView()->SetHeight((fits_rows_ ? last.GetY() + last.GetHeight() : styled_height_) + 2 * kEndPadding);
}

void COptionList::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  const auto index = GetData().number();
  if (GetValueType() != ValueType::Choice || !index) return;
  chosen_ = static_cast<uint16_t>(*index);
  if (chosen_ >= rows_.size() || chosen_ == highlighted_) return;
  Highlight(chosen_);
  RevealHighlight();
}

void COptionList::SetState(WidgetState state) {
  CWidgetBase::SetState(state);
  for (COptionRow* row : rows_) {
    row->SetShownDisabled(state == WidgetState::Disabled);
    row->UpdateAppearance();
  }
}

void COptionList::ShowHighlight(bool on) {
  highlight_shown_ = on;
  Highlight(highlighted_);
}

void COptionList::Highlight(size_t row) {
  if (highlighted_ < rows_.size()) rows_[highlighted_]->ShowHighlight(false);
  highlighted_ = row;
  if (highlighted_ < rows_.size()) rows_[highlighted_]->ShowHighlight(highlight_shown_);
}

int COptionList::PositionThatShowsHighlight() const {
  if (rows_.empty()) return 0;
  const CView& row = *rows_[highlighted_]->GetView();
  const int at_bottom = scroll_view_->GetView()->GetHeight() - row.GetY() - row.GetHeight();
  return scroll_view_->ClampPosition(std::max(-row.GetY(), std::min(content_->GetY(), at_bottom)));
}

void COptionList::RevealHighlight() {
  StopMove();
  scroll_view_->StopFling();
  content_->SetY(PositionThatShowsHighlight());
}

void COptionList::MoveHighlight(size_t row) {
  Highlight(row);
  StopMove();
  scroll_view_->StopFling();
  const int y = PositionThatShowsHighlight();
  if (y != content_->GetY()) AnimateMove(content_, {0, y});
}

bool COptionList::OnKeyAction(UiAction action) {
  const bool usable = IsEnabled() && !rows_.empty();
  const size_t last = rows_.size() - 1;
  switch (action) {
    case UiAction::Up:
      if (usable) MoveHighlight(highlighted_ > 0 ? highlighted_ - 1 : 0);
      return true;
    case UiAction::Down:
      if (usable) MoveHighlight(std::min(highlighted_ + 1, last));
      return true;
    case UiAction::PageUp:
      if (usable) PageUp();
      return true;
    case UiAction::PageDown:
      if (usable) PageDown();
      return true;
    case UiAction::Home:
    case UiAction::End:
      if (usable) MoveHighlight(action == UiAction::Home ? 0 : last);
      return true;
    case UiAction::Select:
      if (usable) rows_[highlighted_]->Activate();
      return true;
    case UiAction::Increment:
    case UiAction::Decrement:
      if (!usable) return true;
      chosen_ = StepOption(highlighted_, rows_.size(), action);
      MoveHighlight(chosen_);
      Choose(chosen_);
      return true;
    case UiAction::Escape:
      if (chosen_ < rows_.size()) MoveHighlight(chosen_);
      Cancel();
      return true;
    case UiAction::Tab:
      return CWidgetBase::OnKeyAction(action);
    default:
      return false;
  }
}

// Both go to the far end of the page that begins with the nearest row out of sight.
void COptionList::PageUp() {
  const int top = scroll_view_->GetView()->GetAbsoluteY();
  for (size_t row = highlighted_ + 1; row-- > 0;) {
    if (rows_[row]->GetView()->GetAbsoluteY() >= top) continue;
    return MoveHighlight(row - std::min(row, kMostVisibleRows - 1));
  }
}

void COptionList::PageDown() {
  const int bottom = scroll_view_->GetView()->GetBounds().bottom;
  for (size_t row = highlighted_; row < rows_.size(); ++row) {
    if (rows_[row]->GetView()->GetBounds().bottom <= bottom) continue;
    return MoveHighlight(std::min(row + kMostVisibleRows, rows_.size()) - 1);
  }
}

void COptionList::Choose(size_t row) {
  if (!IsEnabled() || !HasCallback() || AnswerDialogWithOption(row)) return;
  Notify({.code = WidgetEventCode::Activated, .value = BoundValue::Number(row)});
}

void COptionList::Cancel() {
  if (GetView()->GetFocusable()) Notify({.code = WidgetEventCode::Cancelled});
}

// A press on one of the rows is on its way to become a choice.
void COptionList::OnDrop(const PointerEvent& event) {
  const bool inside = event.target && (event.target == GetView() || event.target->IsDescendantOf(GetView()));
  if (close_on_drop_ && !inside) Cancel();
}

void COptionList::OnFocusGained() {
  ShowHighlight(true);
  CWidgetBase::OnFocusGained();
}

void COptionList::OnFocusLost() {
  ShowHighlight(false);
  CWidgetBase::OnFocusLost();
}

void COptionList::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  const int width = GetFrameBody()->GetWidth() - 2 * kSidePadding;
  scroll_view_->GetView()->SetWidth(width);
  content_->SetWidth(width);
}

void COptionList::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  scroll_view_->GetView()->SetHeight(GetFrameBody()->GetHeight() - 2 * kEndPadding);
}

}  // namespace foyer
