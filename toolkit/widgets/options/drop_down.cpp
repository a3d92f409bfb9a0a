#include "toolkit/widgets/options/drop_down.h"

#include <algorithm>
#include <utility>

#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/widgets/options/option_choice.h"
#include "toolkit/widgets/options/option_tags.h"

namespace foyer {
namespace {

// Until a style sheet says otherwise.
constexpr int kTextIndent = 13;
constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 20;
// From the open button to the right edge, in horizontal margins.
constexpr int kButtonMargins = 2;

// Half the width of the chevron, which is also its height.
constexpr float kChevronReach = 4.5f;
constexpr float kChevronStroke = 1.6f;

// From the box to the list.
constexpr int kGapBelow = 2;
constexpr int kGapAbove = 2;

CView* ListeningAncestor(const CView* view) {
  CView* ancestor = view ? view->GetParent() : nullptr;
  while (ancestor && !ancestor->GetListener()) ancestor = ancestor->GetParent();
  return ancestor;
}

}  // namespace

CDropDown::CDropDown(CView* parent)
    : CWidgetBase(parent),
      label_settings_{.x = kTextIndent, .font_size = ScaleY(theme::kWidgetFont)},
      button_width_(ScaleX(kButtonWidth)),
      button_height_(ScaleY(kButtonHeight)) {
  SetAwareness({.focus = true, .hover = true, .state = true});
  GetFrameBody()->SetClipChildren(false);
  SetFrameColor(theme::kWidgetFrame);
  GetView()->SetDrawFill(true);
  GetView()->SetDrawFrame(true);
  GetView()->SetDrawShadow(true);
}

CDropDown::~CDropDown() { RemoveList(); }

CTextLabel& CDropDown::Label() {
  if (label_) return *label_;
  const LabelSettings& settings = label_settings_;
  label_ = MakeWidget<CTextLabel>(GetFrameBody());
  label_->SetFontSize(settings.font_size);
  if (settings.font) label_->SetFont(settings.font);
  label_->SetMultiLine(false);
  label_->SetWordWrap(false);
  if (settings.v_align) label_->SetVAlign(*settings.v_align);
  if (settings.right_inset) label_->SetRightInset(*settings.right_inset);
  label_->GetView()->SetX(settings.x);
  label_->GetView()->SetColor(settings.color);
  PlaceLabel();
  label_->SetText(settings.text);
  label_settings_.text = std::u16string();
  return *label_;
}

COptionList* CDropDown::GetList() const {
  return list_view_ ? static_cast<COptionList*>(list_view_->GetListener()) : nullptr;
}

void CDropDown::ApplyProperties(PropertyList properties) {
  const LayoutBatch batch(GetView()->GetParent());
  applying_properties_ = true;
  CWidgetBase::ApplyProperties(properties);
  applying_properties_ = false;
  LabelSettings& settings = label_settings_;
  for (const WidgetProperty& property : properties) {
    if (const auto alignment = style::TextAlignX.Read(property)) {
      if (label_) label_->SetVAlign(*alignment);
      settings.v_align = alignment;
    }
    if (const auto x = style::TextX.Read(property)) {
      if (label_) label_->GetView()->SetX(*x);
      settings.x = *x;
    }
    if (const auto inset = style::TextRightInset.Read(property)) {
      if (label_) label_->SetRightInset(*inset);
      settings.right_inset = inset;
    }
    style::KeepInside.Store(property, keep_inside_);
    style::OpenButtonWidth.Store(property, button_width_);
    style::OpenButtonHeight.Store(property, button_height_);
    list_colors_.Store(property);
  }
  if (label_) {
    GetStyle().ApplyFontTo(label_);
  } else {
    // As the label would have been given them.
    if (GetStyle().font) settings.font = GetStyle().font;
    if (GetStyle().font_size != 0) settings.font_size = GetStyle().font_size;
  }
  PlaceLabel();
  UpdateAppearance();
}

void CDropDown::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  if (!applying_properties_) PlaceLabel();
}

void CDropDown::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  if (!applying_properties_) PlaceLabel();
}

// The label has the whole height of the box, and ends where the button begins.
void CDropDown::PlaceLabel() {
  if (!label_) return;
  CView& label = *label_->GetView();
  const CView& body = *GetFrameBody();
  label.SetY(-body.GetY());
  label.SetSize(GetButtonBounds().left - body.GetX() - label.GetX(), GetView()->GetHeight());
}

gfx::Rect CDropDown::GetButtonBounds() const {
  const CView& view = *GetView();
  return gfx::Rect::FromSize(view.GetWidth() - kButtonMargins * view.GetMarginX() - button_width_,
                             (view.GetHeight() - button_height_) / 2, button_width_, button_height_);
}

void CDropDown::SetUserData(ValueDetails details) {
  CWidgetBase::SetUserData(std::move(details));
  if (!GetData().empty()) ShowChoice();
  const auto* options = GetUserData<OptionData>();
  if (!options || options->entries.empty()) return Close();
  if (!IsOpen()) return;
  GetList()->SetUserData(*options);
  PlaceList();
}

void CDropDown::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  choice_ = GetValueType() == ValueType::Choice ? static_cast<uint16_t>(GetData().number().value_or(0)) : 0;
  ShowChoice();
  if (IsOpen()) GetList()->SetData(BoundValue::Number(choice_));
}

void CDropDown::ShowChoice() {
  const auto* options = GetUserData<OptionData>();
  if (!options || choice_ >= options->entries.size()) return;
  const std::u16string& entry = options->entries[choice_];
  std::u16string_view text = options->replacement ? *options->replacement : entry;
  const auto status = GetValueType() == ValueType::Choice ? FindStatusTag(*options) : std::nullopt;
  const auto tag = status ? std::nullopt : ParseColorTag(entry);
  if (tag && tag->text.empty()) return;

  if (status || tag) text = status ? status->text : tag->text;
  shows_status_ = status.has_value();
  tag_color_ = status ? status->color : tag ? tag->color : kUnsetColor;
  tag_fill_ = tag ? tag->background : kUnsetColor;
  if (label_) {
    label_->SetText(text);
  } else {
    label_settings_.text = text;
  }
  UpdateAppearance();
}

void CDropDown::SetState(WidgetState state) {
  if (state != WidgetState::Normal) Close();
  CWidgetBase::SetState(state);
}

void CDropDown::UpdateAppearance() {
  const WidgetStyle& style = GetStyle();
  // A look counts only if the style gives it a text colour.
  const auto is_styled = [&](Look look) { return style.text_colors[look] != kUnsetColor; };
  Look look = Look::Normal;
  if (GetLook() == Look::Disabled && is_styled(Look::Disabled)) {
    look = Look::Disabled;
  } else if (IsHovered() && is_styled(Look::Hover)) {
    look = IsFocused() ? Look::HoverFocused : Look::Hover;
  } else if (IsFocused() && is_styled(Look::Focused)) {
    look = Look::Focused;
  }

  const bool tagged = look != Look::Disabled;
  gfx::Color text = style.text_colors[look == Look::HoverFocused && !is_styled(look) ? Look::Hover : look];
  if (tagged && tag_color_ != kUnsetColor) text = tag_color_;
  const gfx::Color fill =
      tagged && look != Look::Hover && tag_fill_ != kUnsetColor ? tag_fill_ : style.fill_colors[look];
  if (text != kUnsetColor) {
    if (label_) label_->GetView()->SetColor(text);
    label_settings_.color = text;
  }
  if (fill != kUnsetColor) SetFillColor(fill);
  if (style.frame_colors[look] != kUnsetColor) SetFrameColor(style.frame_colors[look]);

  CView& view = *GetView();
  view.SetDrawShadow(!shows_status_);
  view.SetDrawFrame(!shows_status_);
  // The chevron is drawn in the view's colour, so it is painted again only when that changes.
  view.SetColor(label_ ? label_->GetView()->GetColor() : label_settings_.color);
  if (style.Images()[Look::Normal].IsSet()) view.RequestRedraw();
}

void CDropDown::Paint(gfx::Canvas& canvas) {
  // Its children are drawn next.
  Label();
  CWidgetBase::Paint(canvas);
  if (shows_status_) return;
  const PerLook<ImageRef>& images = GetStyle().Images();
  if (!images[Look::Normal].IsSet()) return PaintChevron(canvas);
  const Look look = GetLook() == Look::HoverFocused ? Look::Hover : GetLook();
  if (const gfx::Bitmap* image = images[images[look].IsSet() ? look : Look::Normal].Load()) {
    canvas.DrawBitmap(*image, GetButtonBounds());
  }
}

void CDropDown::PaintChevron(gfx::Canvas& canvas) const {
  const gfx::RectF button = GetButtonBounds();
  if (button.empty()) return;
  const float reach = kChevronReach * gGuiScaleY;
  const float x = (button.left + button.right) / 2;
  const float y = (button.top + button.bottom) / 2;
  const float tip = IsOpen() ? -reach / 2 : reach / 2;
  const gfx::PointF points[] = {{x - reach, y - tip}, {x, y + tip}, {x + reach, y - tip}};
  canvas.DrawPolyline(points, kChevronStroke * gGuiScaleY, {.color = GetView()->GetColor()});
}

void CDropDown::Open() {
  const auto* options = GetUserData<OptionData>();
  if (IsOpen() || !options || options->entries.empty()) return;

  list_host_ = FindListHost();
  auto* list = MakeWidget<COptionList>(list_host_.get());
  list_view_ = list->GetView();
  ListenTo(list, [this](const WidgetEvent& event) { OnListEvent(event); });
  list->SetFocusable(true);
  list->SetColors(list_colors_);
  list->GetStyle().font = GetStyle().font;
  list->GetStyle().font_size = GetStyle().font_size;
  list->SetFrameColor(GetFrame().frame_color);
  list_view_->SetWidth(GetView()->GetWidth());
  list->SetValueType(ValueType::Choice);
  list->SetUserData(*options);
  list->SetData(BoundValue::Number(choice_));
  list->ShowHighlight(true);
  PlaceList();

  GetView()->RequestRedraw();
  gLiveRefreshAllowed = false;
}

// The root of the page, so that the list comes and goes with the page.
CView* CDropDown::FindListHost() const {
  const CView* desktop = GetDesktopWidget().GetContentView();
  CView* host = GetView();
  while (host->GetParent() && host->GetParent() != desktop) host = host->GetParent();
  return host;
}

void CDropDown::PlaceList() {
  const gfx::Rect box = GetView()->GetBounds();
  const int height = list_view_->GetHeight();
  int top = box.bottom + ScaleY(kGapBelow);
  if (keep_inside_) {
    // Of a row of a page, this is the window through which the rows scroll.
    const CView* frame = ListeningAncestor(ListeningAncestor(GetView()));
    const int limit = frame ? std::min(frame->GetBounds().bottom, gScreenHeight) : gScreenHeight;
    const int above = box.top - ScaleY(kGapAbove) - height;
    if (top + height > limit && above >= 0) top = above;
    top = std::max(std::min(top, gScreenHeight - height), 0);
  }
  const gfx::Rect host = list_host_->GetBounds();
  list_view_->SetPosition(box.left - host.left, top - host.top);
}

void CDropDown::Close() {
  if (!IsOpen()) return;
  const KeepAlive keep(GetView());
  RemoveList();
  GetView()->RequestRedraw();
  GetView()->PostEventToAncestors(ViewEvent::ChildResized);
  GetView()->PostEventToAncestors(ViewEvent::Refresh);
}

void CDropDown::RemoveList() {
  if (!IsOpen()) return;
  GetList()->SetCallback(nullptr);
  // A host that is being destroyed takes the list with it.
  if (list_host_) list_view_->RemoveFromParent();
  list_view_ = nullptr;
  gLiveRefreshAllowed = true;
}

void CDropDown::OnListEvent(const WidgetEvent& event) {
  // The list is no descendant, so its own keep-alive does not cover the drop-down.
  const KeepAlive keep(GetView());
  Close();
  if (event.code == WidgetEventCode::Activated) Notify(event);
}

void CDropDown::Step(UiAction action) {
  const auto* options = GetUserData<OptionData>();
  if (!options || options->entries.empty()) return;
  choice_ = StepOption(choice_, CountShownOptions(*options), action);
  if (AnswerDialogWithOption(choice_)) return;
  Notify({.code = WidgetEventCode::Activated, .value = BoundValue::Number(choice_)});
}

bool CDropDown::OnKeyAction(UiAction action) {
  if (IsOpen()) {
    if (action != UiAction::Left && action != UiAction::Right) {
      // Tab would be news for the page's root, which is not where the focus is.
      return action == UiAction::Tab || list_view_->OnKeyAction(action);
    }
    Close();
    return true;
  }
  switch (action) {
    case UiAction::Select:
      if (IsEnabled()) Open();
      return true;
    case UiAction::Increment:
    case UiAction::Decrement:
      if (IsEnabled()) Step(action);
      return true;
    default:
      return CWidgetBase::OnKeyAction(action);
  }
}

void CDropDown::OnClick(const PointerEvent& /*event*/) {
  if (!IsEnabled()) return;
  if (IsOpen()) {
    Close();
  } else {
    Open();
  }
}

void CDropDown::OnDrop(const PointerEvent& event) {
  if (!IsOpen() || !event.target) return;
  if (event.target != list_view_.get() && !event.target->IsDescendantOf(list_view_.get())) Close();
}

void CDropDown::OnFocusLost() {
  Close();
  CWidgetBase::OnFocusLost();
}

}  // namespace foyer
