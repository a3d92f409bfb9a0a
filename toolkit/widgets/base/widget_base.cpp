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

void ApplyFlag(const WidgetProperty& property, CView& view) {
  if (const auto on = style::AutoHeight.Read(property)) view.SetAutoHeight(*on);
  if (const auto on = style::AutoWidth.Read(property)) view.SetAutoWidth(*on);
  if (const auto on = style::AutoSize.Read(property)) view.SetAutoSize(*on);
  if (const auto on = style::Focusable.Read(property)) view.SetFocusable(*on);
  if (const auto on = style::ChainHighlight.Read(property)) view.SetChainHighlightEnabled(*on);
  if (const auto on = style::DrawFill.Read(property)) view.SetDrawFill(*on);
  if (const auto on = style::DrawFrame.Read(property)) view.SetDrawFrame(*on);
  if (const auto on = style::DrawShadow.Read(property)) view.SetDrawShadow(*on);
  if (const auto on = style::PassKeysToNext.Read(property)) view.SetPassKeysToNext(*on);
}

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
  for (ImageRef& image : style_.images.values) image.file.reset();
  style_.font.reset();

  std::optional<Look> last_image;
  for (const WidgetProperty& property : properties) {
    const std::optional<Look> image = style_.Store(property);
    if (image && style_.images[*image].IsSet()) last_image = image;
    ApplyToView(property);
  }
  // Only the last picture stays with the view, so the others need not be decoded yet.
  if (last_image) style_.images[*last_image].AssignTo(GetView());
}

void CWidgetBase::ApplyToView(const WidgetProperty& property) {
  CView& view = *GetView();
  CView& body = *GetFrameBody();
  if (const auto x = style::X.Read(property)) view.SetX(*x);
  if (const auto y = style::Y.Read(property)) view.SetY(*y);
  if (const auto width = style::Width.Read(property)) view.SetWidth(*width);
  if (const auto height = style::Height.Read(property)) view.SetHeight(*height);
  if (const auto alpha = style::Alpha.Read(property)) view.SetAlpha(static_cast<uint8_t>(*alpha));
  if (property.id == PropertyId::TextColor) view.SetColor(style_.text_colors[Look::Normal]);
  if (property.id == PropertyId::BackgroundColor)
    view.SetBackgroundColor(style_.background_colors[Look::Normal]);
  if (const auto margin = style::MarginX.Read(property)) {
    view.SetMarginX(*margin);
    body.SetMarginX(*margin);
    body.SetX(*margin);
  }
  if (const auto margin = style::MarginY.Read(property)) {
    view.SetMarginY(*margin);
    body.SetMarginY(*margin);
    body.SetY(*margin);
  }
  ApplyFlag(property, view);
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
