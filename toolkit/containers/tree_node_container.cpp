#include "toolkit/containers/tree_node_container.h"

#include <algorithm>

#include "platform/gfx/canvas.h"
#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

constexpr int kLineMiddle = CTreeNodeContainer::kLineHeight / 2;
// A click to the left of this expands or collapses the node.
constexpr int kExpanderWidth = 21;
constexpr int kActionIconMargin = 5;

// Both are relative to the right end of the line: where a click activates, and where the icon lights up.
constexpr gfx::Rect kActionClickZone = {-22, 1, 1, 24};
constexpr gfx::Rect kActionHoverZone = {-14, 7, -4, 22};

// Puts a view into its parent's layout and within reach of the pointer, or takes it out of both.
void SetPresent(CView* view, bool present) {
  view->SetPointerTarget(present);
  view->SetNoParentRelayout(!present);
  view->SetVisible(present);
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CView* parent)
    : CWidgetBase(parent),
      child_area_(CView::Create(GetFrameBody())),
      title_(MakeWidget<CTextLabel>(child_area_)) {
  SetClass(&kClass);
  SetAwareness({.focus = true, .hover = true});
  title_->SetFontSize(ScaleY(theme::kWidgetFont));
  title_->GetView()->SetColor(theme::kText);
  title_->GetView()->SetAutoWidth(true);
  title_->GetView()->SetHeight(kLineHeight);
  child_area_->SetLayout(layout_);
}

void CTreeNodeContainer::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) ApplyOwnProperty(property);
  GetStyle().ApplyFontTo(title_);

  const LayoutParameters& parameters = GetStyle().layout;
  layout_->SetLeft(ScaleX(parameters.inset_x));
  layout_->SetTop(ScaleY(parameters.inset_y));
  layout_->SetSpacing(ScaleY(parameters.spacing_y));
  child_area_->RequestLayout();

  if (GetView()->GetAutoHeight() && !child_area_->GetAutoHeight()) {
    child_area_->SetAutoHeight(true);
    child_area_->AddChangeSubscriber(height_update_, ViewChange::Layout);
  }
  OnHeightChanged();
}

void CTreeNodeContainer::ApplyOwnProperty(const WidgetProperty& property) {
  if (const auto alignment = style::TextAlignX.Read(property)) title_->SetHAlign(*alignment);
  if (const auto alignment = style::TextAlignY.Read(property)) title_->SetVAlign(*alignment);
  if (const auto on = style::AutoSize.Read(property)) title_->GetView()->SetAutoSize(*on);
  if (const auto x = style::TextX.Read(property)) title_->GetView()->SetX(*x);
  style::Expandable.Store(property, expandable_);
  style::ExpandedIconId.Store(property, expanded_icon_);
  style::CollapsedIconId.Store(property, collapsed_icon_);
  style::TreeActionIconId.Store(property, action_icon_);
  style::TreeActionHotIconId.Store(property, hot_action_icon_);
}

void CTreeNodeContainer::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  if (const auto text = ValueToText(GetData(), GetValueType())) title_->SetText(*text);
}

void CTreeNodeContainer::SetState(WidgetState state) {
  CWidgetBase::SetState(state);
  const CTreeNodeContainer* parent = FindEnclosingNode();
  SetPresent(GetView(), IsEnabled() && (!parent || parent->expanded_));
  Collapse();
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  expanded_ = expanded;
  const LayoutBatch batch(child_area_);
  for (const RefPtr<CView>& child : child_area_->GetChildren()) {
    const auto* node = WidgetCast<CTreeNodeContainer>(child->GetListener());
    if (child != title_->GetView() && (!node || node->IsEnabled())) SetPresent(child.get(), expanded);
  }
  UpdateAppearance();
}

void CTreeNodeContainer::Paint(gfx::Canvas& canvas) {
  CWidgetBase::Paint(canvas);
  const int width = GetFrameBody()->GetWidth();
  if (IsFocused() || IsHovered()) {
    canvas.FillRect({0, 0, width, kLineHeight}, IsFocused() ? theme::kTreeFocus : theme::kTreeHover);
  }
  if (IsHovered() && action_icon_ != 0 && hot_action_icon_ != 0) {
    if (const gfx::Bitmap* icon = GetIcon(pointer_on_action_icon_ ? hot_action_icon_ : action_icon_)) {
      canvas.DrawBitmap(
          *icon, gfx::Point{width - icon->width() - kActionIconMargin, kLineMiddle - icon->height() / 2});
    }
  }
  if (!expandable_) return;
  if (const gfx::Bitmap* icon = GetIcon(expanded_ ? expanded_icon_ : collapsed_icon_)) {
    canvas.DrawBitmap(*icon, gfx::Point{0, kLineMiddle - icon->height() / 2});
  }
}

const gfx::Bitmap* CTreeNodeContainer::GetIcon(uint16_t id) const {
  return id == 0 ? nullptr : GetImageCache().GetById(GetStyle().Images()[Look::Normal].source, id);
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  if (!IsEnabled()) return;
  if (event.x < kExpanderWidth) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (kActionClickZone.Contains(gfx::Point{event.x - GetFrameBody()->GetWidth(), event.y})) {
    NotifyOwner({.code = WidgetEventCode::Activated});
  }
}

void CTreeNodeContainer::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled()) return;
  const bool on_icon = kActionHoverZone.Contains(gfx::Point{event.x - GetFrameBody()->GetWidth(), event.y});
  if (std::exchange(pointer_on_action_icon_, on_icon) != on_icon) UpdateAppearance();
  CWidgetBase::OnPointerOver(event);
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  pointer_on_action_icon_ = false;
  CWidgetBase::OnPointerLeave(event);
}

bool CTreeNodeContainer::OnKeyAction(UiAction action) {
  switch (action) {
    case UiAction::Left:
    case UiAction::Right:
      if (!expandable_) return CWidgetBase::OnKeyAction(action);
      SetExpanded(action == UiAction::Right);
      return true;
    case UiAction::Up:
    case UiAction::Down:
      if (const CTreeNodeContainer* node = action == UiAction::Up ? FindNodeAbove() : FindNodeBelow()) {
        GetGuiApplication().SetFocusView(node->GetView());
      }
      return true;
    case UiAction::PageUp:
    case UiAction::PageDown:
      TurnPage(action == UiAction::PageDown);
      return true;
    case UiAction::Tab:
      return CWidgetBase::OnKeyAction(action);
    case UiAction::Select:
      if (IsEnabled()) NotifyOwner({.code = WidgetEventCode::Activated});
      return true;
    default:
      return false;
  }
}

// Steps from line to line, each of which scrolls itself into sight, until the list has moved by a page.
void CTreeNodeContainer::TurnPage(bool down) {
  CVerticalListContainer* list = FindEnclosingList();
  if (!list) return;
  const KeepAlive keep(GetView());
  const CView& content = *list->GetBodyView();
  const int start = content.GetY();
  const int room = down ? start - list->GetScrollView()->GetMinimumPosition() : -start;
  const int page = std::min(room, list->GetScrollView()->GetView()->GetHeight());

  // A page button sends its key to the top-level node, though the focus last was further down.
  CTreeNodeContainer* current = this;
  while (CTreeNodeContainer* inner = ReachableNode(current->GetView()->GetFocusScope())) current = inner;

  WeakPtr<CTreeNodeContainer> node = current;
  while (node && (down ? start - content.GetY() : content.GetY() - start) < page) {
    node = down ? node->FindNodeBelow() : node->FindNodeAbove();
    if (node) GetGuiApplication().SetFocusView(node->GetView());
    GetDeferredUpdateList().Flush();
  }
}

void CTreeNodeContainer::OnFocusGained() {
  GetView()->SetFocusScope(nullptr);
  CWidgetBase::OnFocusGained();
  ScrollRowIntoList();
  NotifyOwner({.code = WidgetEventCode::FocusWithin});
}

void CTreeNodeContainer::OnFocusLost() {
  CWidgetBase::OnFocusLost();
  NotifyOwner({.code = WidgetEventCode::FocusWithin, .detail = EventDetail::Left});
}

void CTreeNodeContainer::ScrollRowIntoList() {
  CVerticalListContainer* list = FindEnclosingList();
  if (!list) return;
  const gfx::Rect viewport = list->GetScrollView()->GetView()->GetBounds();
  const int top = GetView()->GetAbsoluteY();
  const int y = list->GetBodyView()->GetY();
  if (top + kLineHeight > viewport.bottom) {
    list->ScrollTo(y + viewport.bottom - (top + kLineHeight));
  } else if (top < viewport.top) {
    list->ScrollTo(y + viewport.top - top);
  }
}

void CTreeNodeContainer::OnWidthChanged() {
  const CView* parent = GetView()->GetParent();
  if (!parent) return;
  GetFrameBody()->SetWidth(parent->GetWidth() - CTreeLayout::kIndent);
  child_area_->SetWidth(GetFrameBody()->GetWidth());
}

void CTreeNodeContainer::OnHeightChanged() {
  if (!child_area_->GetAutoHeight()) {
    CWidgetBase::OnHeightChanged();
    child_area_->SetHeight(GetFrameBody()->GetHeight());
    return;
  }
  const int height = std::max(layout_->GetContentHeight(), 0);
  if (std::exchange(content_height_, height) == height) return;
  GetFrameBody()->SetHeight(height);
  child_area_->SetHeight(height);
}

void CTreeNodeContainer::OnEvent(ViewEvent event) {
  switch (event) {
    case ViewEvent::ChildResized:
      PassOnResize();
      break;
    case ViewEvent::Up:
    case ViewEvent::Down:
      OnKeyAction(event == ViewEvent::Up ? UiAction::Up : UiAction::Down);
      break;
    case ViewEvent::RevealFocus:
    case ViewEvent::NextField:
      GetView()->PostEventToAncestors(event);
      break;
    case ViewEvent::Collapse:
    case ViewEvent::Expand:
      OnExpandAll(event == ViewEvent::Expand);
      break;
    case ViewEvent::FocusGained:
      RecordFocusScope();
      break;
    default:
      break;
  }
}

// The tree's first line becomes the list's current one, from which its page buttons go on.
void CTreeNodeContainer::OnExpandAll(bool expanded) {
  CVerticalListContainer* list = FindEnclosingList();
  if (list && FirstNodeFrom(list->GetBodyView()->GetFirstChild()) == this) {
    OnFocusGained();
    if (GetKeyNavigator().GetFocusedView() != GetView()) OnFocusLost();
  }
  SetExpanded(expanded);
}

CTreeNodeContainer* CTreeNodeContainer::ReachableNode(const CView* view) {
  if (!view || !view->GetVisible() || view->GetHeight() == 0) return nullptr;
  auto* node = WidgetCast<CTreeNodeContainer>(view->GetListener());
  return node && node->IsEnabled() ? node : nullptr;
}

CTreeNodeContainer* CTreeNodeContainer::FirstNodeFrom(const CView* view) {
  while (view && !ReachableNode(view)) view = view->GetNextSibling();
  return ReachableNode(view);
}

CTreeNodeContainer* CTreeNodeContainer::LastNodeFrom(const CView* view) {
  while (view && !ReachableNode(view)) view = view->GetPrevSibling();
  return ReachableNode(view);
}

template <typename Widget>
Widget* CTreeNodeContainer::FindEnclosing() const {
  for (const CView* view = GetView()->GetParent(); view; view = view->GetParent()) {
    if (auto* widget = WidgetCast<Widget>(view->GetListener())) return widget;
  }
  return nullptr;
}

CTreeNodeContainer* CTreeNodeContainer::FindEnclosingNode() const {
  return FindEnclosing<CTreeNodeContainer>();
}

CVerticalListContainer* CTreeNodeContainer::FindEnclosingList() const {
  return FindEnclosing<CVerticalListContainer>();
}

CTreeNodeContainer* CTreeNodeContainer::FindNodeAbove() const {
  CTreeNodeContainer* node = LastNodeFrom(GetView()->GetPrevSibling());
  if (!node) return FindEnclosingNode();
  while (node->ShowsChildren()) {
    CTreeNodeContainer* last = LastNodeFrom(node->child_area_->GetLastChild());
    if (!last) break;
    node = last;
  }
  return node;
}

CTreeNodeContainer* CTreeNodeContainer::FindNodeBelow() const {
  CTreeNodeContainer* below = ShowsChildren() ? FirstNodeFrom(child_area_->GetFirstChild()) : nullptr;
  for (const CTreeNodeContainer* node = this; node && !below; node = node->FindEnclosingNode()) {
    below = FirstNodeFrom(node->GetView()->GetNextSibling());
  }
  return below;
}

}  // namespace foyer
