#include "toolkit/widgets/base/widget_base.h"

#include "toolkit/app/application.h"
#include "toolkit/views/image_box.h"

namespace foyer {
namespace {

constexpr Frame kPlainFrame = {.margin_x = 0,
                               .margin_y = 0,
                               .inset = 3,
                               .corner_radius = 0,
                               .fill_color = gfx::kTransparent,
                               .frame_color = gfx::kTransparent};

constexpr uint32_t kMoveDurationMs = 100;

struct NavigationKey {
  UiAction action;
  ViewEvent event;
};

constexpr NavigationKey kNavigationKeys[] = {
    {UiAction::Left, ViewEvent::Left},     {UiAction::Right, ViewEvent::Right},
    {UiAction::Up, ViewEvent::Up},         {UiAction::Down, ViewEvent::Down},
    {UiAction::PageUp, ViewEvent::PageUp}, {UiAction::PageDown, ViewEvent::PageDown},
    {UiAction::Tab, ViewEvent::NextField}, {UiAction::Home, ViewEvent::First},
    {UiAction::End, ViewEvent::Last},
};

}  // namespace

CWidgetBase::CWidgetBase(CView* parent) : CFramedWidget(parent, kPlainFrame) {
  CView& view = *GetView();
  view.SetPointerTarget(true);
  view.SetDrawShadow(false);
  view.SetDrawFrame(false);
  view.SetDrawFill(false);
}

// A widget that goes from under the pointer never hears it leave.
CWidgetBase::~CWidgetBase() {
  if (hovered_ && HasOwner()) SetCursorShape(CursorShape::Arrow);
}

CWidgetBase* CWidgetBase::Of(const CView* view) {
  return view && view->GetListener() ? view->GetListener()->AsWidgetBase() : nullptr;
}

void CWidgetBase::ApplyProperties(PropertyList properties) {
  style_.ForgetImageFiles();
  style_.font.reset();

  std::optional<Look> last_image;
  for (const WidgetProperty& property : properties) {
    const std::optional<Look> image = style_.Store(property);
    if (image && style_.Images()[*image].IsSet()) last_image = image;
    ApplyToView(property);
  }
  // Only the last picture stays with the view, so the others need not be decoded yet.
  if (last_image) style_.Images()[*last_image].AssignTo(GetView());
}

// Nearly every property of a list is some other part's: one look at the id turns those away.
void CWidgetBase::ApplyToView(const WidgetProperty& property) {
  CView& view = *GetView();
  const auto flag = [&](const style::Key<bool>& key, void (CView::*set)(bool)) {
    if (const auto on = key.Read(property)) (view.*set)(*on);
  };
  // The body moves with the margin.
  const auto margin = [&](const auto& key, void (CView::*set_margin)(int), void (CView::*set_place)(int)) {
    if (const auto value = key.Read(property)) {
      CView& body = *GetFrameBody();
      (view.*set_margin)(*value);
      (body.*set_margin)(*value);
      (body.*set_place)(*value);
    }
  };
  switch (property.id) {
    case PropertyId::X:
      if (const auto x = style::X.Read(property)) view.SetX(*x);
      return;
    case PropertyId::Y:
      if (const auto y = style::Y.Read(property)) view.SetY(*y);
      return;
    case PropertyId::Width:
      if (const auto width = style::Width.Read(property)) view.SetWidth(*width);
      return;
    case PropertyId::Height:
      if (const auto height = style::Height.Read(property)) view.SetHeight(*height);
      return;
    case PropertyId::Alpha:
      if (const auto alpha = style::Alpha.Read(property)) view.SetAlpha(static_cast<uint8_t>(*alpha));
      return;
    case PropertyId::TextColor:
      return view.SetColor(style_.text_colors[Look::Normal]);
    case PropertyId::BackgroundColor:
      return view.SetBackgroundColor(style_.background_colors[Look::Normal]);
    case PropertyId::MarginX:
      return margin(style::MarginX, &CView::SetMarginX, &CView::SetX);
    case PropertyId::MarginY:
      return margin(style::MarginY, &CView::SetMarginY, &CView::SetY);
    case PropertyId::AutoHeight:
      return flag(style::AutoHeight, &CView::SetAutoHeight);
    case PropertyId::AutoWidth:
      return flag(style::AutoWidth, &CView::SetAutoWidth);
    case PropertyId::AutoSize:
      return flag(style::AutoSize, &CView::SetAutoSize);
    case PropertyId::Focusable:
      return flag(style::Focusable, &CView::SetFocusable);
    case PropertyId::ChainHighlight:
      return flag(style::ChainHighlight, &CView::SetChainHighlightEnabled);
    case PropertyId::DrawFill:
      return flag(style::DrawFill, &CView::SetDrawFill);
    case PropertyId::DrawFrame:
      return flag(style::DrawFrame, &CView::SetDrawFrame);
    case PropertyId::DrawShadow:
      return flag(style::DrawShadow, &CView::SetDrawShadow);
    case PropertyId::PassKeysToNext:
      return flag(style::PassKeysToNext, &CView::SetPassKeysToNext);
    default:
      return;
  }
}

void CWidgetBase::UpdateAppearance() {
  const Look look = GetLook();
  if (style_.frame_colors[look] != kUnsetColor) SetFrameColor(style_.frame_colors[look]);
  if (style_.fill_colors[look] != kUnsetColor) SetFillColor(style_.fill_colors[look]);
}

Look CWidgetBase::GetLook() const {
  if (state_ == WidgetState::Disabled || shown_disabled_) return Look::Disabled;
  if (hovered_) return focused_ ? Look::HoverFocused : Look::Hover;
  return focused_ ? Look::Focused : Look::Normal;
}

void CWidgetBase::SetState(WidgetState state) {
  state_ = state;
  // A widget that ignores the pointer from now on would never hear it leave.
  if (awareness_.hover && hovered_ && !IsEnabled()) OnPointerLeave({.target = GetView()});
  GetView()->SetVisible(state != WidgetState::Hidden);
  GetView()->SetEnabled(IsEnabled());
  if (awareness_.state) UpdateAppearance();
}

void CWidgetBase::RegisterFocus() {
  if (GetView()->GetFocusable()) GetGuiApplication().RegisterFocusList(GetView(), IsEnabled());
}

void CWidgetBase::OnFocusGained() {
  focused_ = true;
  gFocusedView = GetView();
  GetView()->PostEventToAncestors(ViewEvent::FocusGained);
  if (awareness_.focus) UpdateAppearance();
}

void CWidgetBase::OnFocusLost() {
  focused_ = false;
  GetView()->PostEventToAncestors(ViewEvent::FocusLost);
  if (awareness_.focus) UpdateAppearance();
}

void CWidgetBase::OnPointerOver(const PointerEvent& /*event*/) {
  if (hovered_ || (awareness_.hover && !IsEnabled())) return;
  hovered_ = true;
  GetView()->PostEventToAncestors(ViewEvent::PointerEntered);
  if (ShowsHandCursor()) SetCursorShape(CursorShape::Hand);
  if (awareness_.hover) UpdateAppearance();
}

void CWidgetBase::OnPointerLeave(const PointerEvent& /*event*/) {
  if (awareness_.hover && !hovered_ && !IsEnabled()) return;
  hovered_ = false;
  GetView()->PostEventToAncestors(ViewEvent::PointerLeft);
  if (ShowsHandCursor()) SetCursorShape(CursorShape::Arrow);
  if (awareness_.hover) UpdateAppearance();
}

bool CWidgetBase::OnKeyAction(UiAction action) {
  for (const NavigationKey& key : kNavigationKeys) {
    if (key.action != action) continue;
    GetView()->PostEventToAncestors(key.event);
    return true;
  }
  return false;
}

UiAction CWidgetBase::NavigationKeyOf(ViewEvent event) {
  for (const NavigationKey& key : kNavigationKeys) {
    if (key.event == event) return key.action;
  }
  return UiAction::None;
}

void CWidgetBase::OnEvent(ViewEvent event) {
  if (event == ViewEvent::RevealFocus || event == ViewEvent::FocusGained || event == ViewEvent::FocusLost) {
    GetView()->PostEventToAncestors(event);
  }
}

WidgetEvent CWidgetBase::Notify(WidgetEvent event) {
  if (!callback_) return event;
  const KeepAlive keep(GetView());
  // A copy, because the callback may replace itself.
  const PageCallback callback = callback_;
  callback(context_, event);
  return event;
}

void CWidgetBase::NotifyOwner(WidgetEvent event) {
  if (HasOwner() && GetView()->GetFocusable()) Notify(std::move(event));
}

void CWidgetBase::ListenTo(CWidgetBase* part, std::function<void(WidgetEvent&)> handler) {
  part->SetCallbackContext(this);
  part->SetCallback([handler = std::move(handler)](CallbackContext*, WidgetEvent& event) { handler(event); });
}

const KeyRecord& CWidgetBase::GetKeyRecord() { return GetGuiApplication().GetKeyRecord(); }

void CWidgetBase::RecordFocusScope() {
  GetView()->SetFocusScope(gFocusedView.get());
  gFocusedView = GetView();
  GetView()->PostEventToAncestors(ViewEvent::FocusGained);
}

void CWidgetBase::PassOnResize() {
  CView* parent = GetView()->GetParent();
  if (parent && parent->GetLayout()) parent->GetLayout()->ApplyOrder(parent);
  GetView()->PostEventToAncestors(ViewEvent::ChildResized);
}

gfx::Point CWidgetBase::AlignedPosition(const CView* view, const CView* item, const CView* frame, int offset,
                                        Orientation axis, Edge edge) {
  const gfx::Rect inner = item->GetBounds();
  const gfx::Rect outer = frame->GetBounds().Inflated(-offset);
  gfx::Point position{view->GetX(), view->GetY()};
  if (axis == Orientation::Vertical) {
    position.y += edge == Edge::Leading ? outer.top - inner.top : outer.bottom - inner.bottom;
  } else {
    position.x += edge == Edge::Leading ? outer.left - inner.left : outer.right - inner.right;
  }
  return position;
}

void CWidgetBase::AnimateAlign(CView* view, const CView* item, const CView* frame, int offset,
                               Orientation axis, Edge edge) {
  AnimateMove(view, AlignedPosition(view, item, frame, offset, axis, edge));
}

void CWidgetBase::AnimateMove(CView* view, gfx::Point to) {
  if (!move_) move_ = std::make_unique<CAnimation>(kMoveDurationMs, EaseInCubic);
  move_->on_progress = [moved = WeakPtr<CView>(view), from = gfx::Point{view->GetX(), view->GetY()},
                        to](double t) {
    if (moved) moved->SetPosition(Interpolate(from.x, to.x, t), Interpolate(from.y, to.y, t));
  };
  move_->Start();
}

}  // namespace foyer
