#include "toolkit/widgets/pickers/picker.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "pictures/widgets.h"
#include "platform/base/format.h"
#include "strings/common.h"
#include "strings/widgets.h"
#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

// Until a style sheet says otherwise.
constexpr int kColumnWidth = 56;
constexpr int kColumnSpacing = 6;
constexpr int kColumnHeight = 30;
constexpr int kTitleWidth = 300;

constexpr int kArrowHeight = 20;
constexpr int kGlowRadius = 3;

}  // namespace

CPicker::CPicker(CView* parent)
    : CWidgetBase(parent),
      title_(MakeWidget<CTextLabel>(GetFrameBody())),
      column_width_(ScaleX(kColumnWidth)),
      column_height_(ScaleY(kColumnHeight)) {
  SetAwareness({.focus = true, .state = true});
  GetStyle().text_colors[Look::Normal] = theme::kText;
  GetStyle().layout.spacing_x = kColumnSpacing;
  title_->SetFontSize(ScaleY(theme::kWidgetFont));
  title_->SetHAlign(Alignment::Center);
  title_->SetMultiLine(false);
  title_->SetWordWrap(false);
  title_->GetView()->SetAutoHeight(true);
  title_->GetView()->SetWidth(kTitleWidth);
  title_->GetView()->SetColor(theme::kText);

  up_images_[Look::Normal].id = picture::kPickerUp;
  up_images_[Look::Hover].id = picture::kPickerUpLit;
  down_images_[Look::Normal].id = picture::kPickerDown;
  down_images_[Look::Hover].id = picture::kPickerDownLit;
}

void CPicker::ApplyProperties(PropertyList properties) {
  CView& view = *GetView();
  const LayoutBatch batch(&view);
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    if (const auto alignment = style::TextAlignX.Read(property)) title_->SetHAlign(*alignment);
    if (const auto x = style::TextX.Read(property)) title_->GetView()->SetX(*x);
    if (const auto inset = style::TextRightInset.Read(property)) title_->SetRightInset(*inset);
    style::Height.Store(property, least_open_height_);
    style::PickerColumnWidth.Store(property, column_width_);
    style::PickerColumnHeight.Store(property, column_height_);
    StoreImageProperty(property, style::PickerUpFile, style::PickerUpSource, style::PickerUpId, up_images_);
    StoreImageProperty(property, style::PickerDownFile, style::PickerDownSource, style::PickerDownId,
                       down_images_);
    StoreImageProperty(property, style::PickerSetFile, style::PickerSetSource, style::PickerSetId,
                       set_images_);
    StoreImageProperty(property, style::PickerCancelFile, style::PickerCancelSource, style::PickerCancelId,
                       cancel_images_);
  }
  // The picker sets its own height: with auto height, to no more than the columns need.
  if (view.GetAutoHeight()) least_open_height_ = 0;
  view.SetAutoHeight(false);
  if (open_) view.SetHeight(columns_->GetHeight());
  GetStyle().ApplyFontTo(title_);
  UpdateAppearance();
}

void CPicker::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  if (!title_->GetView()->GetAutoWidth()) title_->GetView()->SetWidth(GetFrameBody()->GetWidth());
}

void CPicker::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  if (GetData().empty()) return;
  ShowTitle();
  const CView& title = *title_->GetView();
  const bool empty = title_->GetText().empty();
  if (title.GetAutoHeight() && !open_) GetView()->SetHeight(empty ? 0 : title.GetHeight());
  if (title.GetAutoWidth()) GetView()->SetWidth(empty ? 0 : title.GetWidth());
}

void CPicker::ShowTitle() { title_->SetText(ValueToText(GetData(), GetValueType()).value_or(u"")); }

void CPicker::UpdateAppearance() {
  if (open_) return;
  const PerLook<gfx::Color>& colors = GetStyle().text_colors;
  title_->GetView()->SetColor(colors[GetLook()] != kUnsetColor ? colors[GetLook()] : colors[Look::Normal]);
}

void CPicker::BuildColumns() {
  const LayoutParameters& gaps = GetStyle().layout;
  const int spacing = ScaleX(gaps.spacing_x);
  const int row_width = static_cast<int>(kColumnCount) * (column_width_ + spacing) - spacing;
  const auto layout = MakeRef<CPackedFlowLayout>();
  layout->SetGaps(gaps);
  columns_ = CView::Create(GetFrameBody());
  columns_->SetWidth(row_width + 2 * ScaleX(gaps.inset_x));
  columns_->SetHAlign(Alignment::Center);
  columns_->SetLayout(layout);
  {
    const LayoutBatch batch(columns_);
    for (size_t i = 0; i < kColumnCount; ++i) {
      AddButton(column_width_, ScaleY(kArrowHeight), up_images_, [this, i] { Turn(i, true); });
    }
    for (CTextLabel*& label : labels_) {
      label = MakeWidget<CTextLabel>(columns_);
      label->SetFontSize(ScaleY(theme::kWidgetFont));
      label->SetHAlign(Alignment::Center);
      label->SetMultiLine(false);
      label->SetWordWrap(false);
      label->GetView()->SetGlowStyle(gfx::BlurStyle::Solid);
      label->GetView()->SetSize(column_width_, column_height_);
    }
    for (size_t i = 0; i < kColumnCount; ++i) {
      AddButton(column_width_, ScaleY(kArrowHeight), down_images_, [this, i] { Turn(i, false); });
    }
    const int button_width = (row_width - spacing) / 2;
    set_button_ = AddTextButton(OwnText(str::kSet), button_width, set_images_, [this] { Commit(); });
    cancel_button_ = AddTextButton(OwnText(str::kCancel), button_width, cancel_images_, [this] {
      Notify({.code = WidgetEventCode::Activated});
      Close();
    });
  }
  columns_->SetHeight(std::max(layout->GetContentHeight(), least_open_height_));
}

COptionRowButton* CPicker::AddButton(int width, int height, const PerLook<ImageRef>& images,
                                     std::function<void()> action) {
  auto* button = MakeWidget<COptionRowButton>(columns_);
  const WidgetProperty properties[] = {style::Width(width), style::Height(height),
                                       style::TextAlignX(Alignment::Center),
                                       style::TextAlignY(Alignment::Center)};
  button->ApplyProperties(properties);
  button->GetStyle().EditImages() = images;
  button->SetState(WidgetState::Normal);
  ListenTo(button, [this, action = std::move(action)](const WidgetEvent& event) {
    if (open_ && event.code == WidgetEventCode::Activated) action();
  });
  return button;
}

COptionRowButton* CPicker::AddTextButton(std::u16string_view title, int width,
                                         const PerLook<ImageRef>& images, std::function<void()> action) {
  COptionRowButton* button = AddButton(width, column_height_, images, std::move(action));
  WidgetStyle& style = button->GetStyle();
  style.text_colors = GetStyle().text_colors;
  if (!images[Look::Normal].IsSet()) {
    style.background_colors = {
        {theme::kWidgetFill, theme::kOptionFocus, kUnsetColor, theme::kOptionFocus, theme::kOptionFocus}};
  }
  GetStyle().ApplyFontTo(button->GetLabel());
  button->SetTitleText(title);
  button->UpdateAppearance();
  return button;
}

std::vector<CView*> CPicker::GetFocusViews() const {
  std::vector<CView*> views;
  for (const CTextLabel* label : labels_) views.push_back(label->GetView());
  views.insert(views.end(), {set_button_->GetView(), cancel_button_->GetView()});
  return views;
}

void CPicker::ShowColumns() {
  const PerLook<gfx::Color>& colors = GetStyle().text_colors;
  const gfx::Color focused = colors[Look::Focused] != kUnsetColor ? colors[Look::Focused] : theme::kAccent;
  for (size_t i = 0; i < kColumnCount; ++i) {
    labels_[i]->SetText(Format(DescribeColumn(i, numbers_).format, numbers_[i]));
    labels_[i]->SetBlur(i == selected_ ? kGlowRadius : 0);
    labels_[i]->GetView()->SetColor(i == selected_ ? focused : colors[Look::Normal]);
  }
}

void CPicker::Open() {
  numbers_ = Load(GetData().time() ? *GetData().time() : efi::Time{});
  BuildColumns();
  open_ = true;
  title_->GetView()->SetVisible(false);
  GetView()->SetHeight(columns_->GetHeight());
  InsertIntoFocusList(GetView(), GetFocusViews());
  SelectColumn(0);
  Notify({.code = WidgetEventCode::Timer, .detail = EventDetail::PickerOpened});
}

void CPicker::Close() {
  if (!std::exchange(open_, false)) return;
  const KeepAlive keep(GetView());
  GetGuiApplication().SetFocusView(GetView());
  // That takes the columns out of the focus list too.
  std::exchange(columns_, nullptr)->RemoveFromParent();
  title_->GetView()->SetVisible(true);
  UpdateAppearance();
  Notify({.code = WidgetEventCode::Timer, .detail = EventDetail::PickerClosed});
}

void CPicker::Commit() {
  efi::Time time = GetData().time() ? *GetData().time() : efi::Time{};
  Store(numbers_, time);
  CWidgetBase::SetData(BoundValue::Time(time));
  ShowTitle();
  Notify({.code = WidgetEventCode::Activated, .value = GetData()});
  Close();
}

void CPicker::SelectColumn(size_t index) {
  selected_ = index;
  ShowColumns();
  GetGuiApplication().SetFocusView(labels_[index]->GetView());
}

void CPicker::Turn(size_t index, bool up) {
  const Column column = DescribeColumn(index, numbers_);
  int& number = numbers_[index];
  if (up) {
    number = number >= column.highest ? column.lowest : number + 1;
  } else {
    number = number <= column.lowest ? column.highest : number - 1;
  }
  ShowColumns();
}

bool CPicker::OnKeyAction(UiAction action) {
  if (open_) return OnKeyWhileOpen(action);
  if (action != UiAction::Select) return CWidgetBase::OnKeyAction(action);
  if (IsEnabled()) Open();
  return open_;
}

bool CPicker::OnKeyWhileOpen(UiAction action) {
  const CView* current = MoveFocus(FocusTarget::Current);
  const bool on_set = current == set_button_->GetView();
  const bool on_button = on_set || current == cancel_button_->GetView();
  switch (action) {
    case UiAction::Left:
    case UiAction::Right:
    case UiAction::Up:
    case UiAction::Down:
      if (on_button) {
        GetGuiApplication().SetFocusView((on_set ? cancel_button_ : set_button_)->GetView());
      } else if (action == UiAction::Up || action == UiAction::Down) {
        Turn(selected_, action == UiAction::Up);
      } else {
        SelectColumn((selected_ + (action == UiAction::Right ? 1 : kColumnCount - 1)) % kColumnCount);
      }
      return true;
    case UiAction::Select:
      Commit();
      return true;
    case UiAction::Escape:
      Close();
      return true;
    default:
      return false;
  }
}

// Only the picker's own buttons are below it, and the page need not hear of them.
void CPicker::OnEvent(ViewEvent event) {
  if (open_) OnKeyWhileOpen(NavigationKeyOf(event));
}

void CPicker::OnDrop(const PointerEvent& event) {
  const CView* target = event.target;
  if (IsEnabled() && target && target != GetView() && !target->IsDescendantOf(GetView())) Close();
}

}  // namespace foyer
