/*
 * Runs a scrolling list whose order lives in the layout and whose identity lives in the view ids.
 * A released drag is settled by the layout, after which the list scrolls to the item, rebuilds the
 * focus order and notifies its owner with the new ids. Keys take a separate path: they find a
 * target, scroll it into view and then focus it. SizeParts keeps frame, scroll view and content in
 * step, and runs again whenever the layout's extent, the style or the panel's size changes.
 */
#include "toolkit/containers/flow/reorderable_list.h"

#include <algorithm>

#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"

namespace foyer {

CReorderableList::CReorderableList(CView* parent)
    : CWidgetBase(parent),
      scroll_view_(MakeWidget<CScrollView>(GetFrameBody(), Orientation::Horizontal)),
      items_(CView::Create(scroll_view_->GetView())) {
  items_->SetLayout(layout_);
  layout_->on_extent_changed = [this] { SizeParts(); };
  scroll_view_->SetContent(items_);
}

void CReorderableList::Reset() {
  // A running animation or fling would carry the items away again after they are put back at the
  // start.
  StopMove();
  scroll_view_->StopFling();
  items_->RequestLayout();
  items_->SetPosition(0, 0);
}

BoundValue::IdList CReorderableList::GetOrder() const {
  BoundValue::IdList ids;
  for (const CView* item : layout_->GetOrder(items_)) ids.push_back(static_cast<uint16_t>(item->GetId()));
  return ids;
}

void CReorderableList::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  const BoundValue::IdList* ids = GetData().ids();
  // Items in the order 3, 1, 2 that are given 1, 2, 3 keep their ids, since only the order
  // differs. Handing them out anew would rename items that the user has moved.
  if (!ids || std::ranges::is_permutation(*ids, GetOrder())) return;
  const std::vector<CView*> items = layout_->GetOrder(items_);
  // When the counts differ, surplus ids are dropped and surplus items keep the ids they had.
  for (size_t i = 0; i < std::min(items.size(), ids->size()); ++i) items[i]->SetId((*ids)[i]);
}

void CReorderableList::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  const LayoutParameters& parameters = GetStyle().layout;
  const bool vertical = parameters.orientation == LayoutParameters::kVertical;
  // With any other orientation value the layout keeps its present axis, inset and spacing.
  if (vertical || parameters.orientation == LayoutParameters::kHorizontal) {
    // The axis has to be set first, because ScaleAlong asks the layout for it to choose between
    // horizontal and vertical scaling.
    layout_->SetOrientation(vertical ? Orientation::Vertical : Orientation::Horizontal);
    layout_->SetInset(ScaleAlong(parameters.start));
    layout_->SetSpacing(ScaleAlong(parameters.spacing));
    scroll_view_->SetAxis(layout_->GetAxis());
  }
  items_->RequestLayout();
  SizeParts();
}

int CReorderableList::ScaleAlong(int length) const { return IsVertical() ? ScaleY(length) : ScaleX(length); }

void CReorderableList::SizeParts() {
  // The extra goes across the axis: a vertical list 200 wide with an extra of 20 gets parts 220
  // wide and no higher.
  const int extra = GetStyle().layout.cross_extra;
  const int width = GetView()->GetWidth() + (IsVertical() ? extra : 0);
  const int height = GetView()->GetHeight() + (IsVertical() ? 0 : extra);
  GetFrameBody()->SetSize(width, height);
  scroll_view_->GetView()->SetSize(width, height);
  items_->SetSize(IsVertical() ? width : layout_->GetExtent(), IsVertical() ? layout_->GetExtent() : height);
}

void CReorderableList::OnPointerUp(const PointerEvent& /*event*/) {
  const CView* moved = layout_->EndDrag(items_);
  if (!moved) return;
  Show(moved);

  // An item may be a group, whose focusable widget lies within it.
  std::vector<CView*> focus_order;
  for (CView* item : layout_->GetOrder(items_)) {
    // Falls back to the item itself when nothing inside it can take the focus, so that each item
    // has one entry in the focus order.
    CView* inner = item->GetFocusable() ? nullptr : CView::FindNextFocusable(item->GetFirstChild());
    focus_order.push_back(inner ? inner : item);
  }
  ReorderFocusList(focus_order);
  Notify({.code = WidgetEventCode::Activated, .value = BoundValue::Ids(GetOrder())});
}

bool CReorderableList::OnKeyAction(UiAction action) {
  switch (action) {
    case UiAction::Left:
    case UiAction::Up:
      Step(FocusDirection::Backward);
      return true;
    case UiAction::Right:
    case UiAction::Down:
      Step(FocusDirection::Forward);
      return true;
    case UiAction::Home:
      // The focus goes to the first enabled item, but the list scrolls to the very first child, so
      // that disabled items ahead of it show as well.
      return JumpTo(FocusTarget::FirstEnabled, items_->GetFirstChild());
    case UiAction::End:
      return JumpTo(FocusTarget::LastEnabled, nullptr);
    default:
      return false;
  }
}

void CReorderableList::OnEvent(ViewEvent event) {
  const UiAction key = NavigationKeyOf(event);
  // Only keys along the axis are handled here. In a horizontal list Up is not sideways, which
  // equals IsVertical() being false, so it goes on to the ancestors.
  const bool sideways = key == UiAction::Left || key == UiAction::Right;
  if (event == ViewEvent::FocusGained) {
    RecordFocusScope();
    GetView()->UpdateChainHighlight();
  } else if (key != UiAction::None && key != UiAction::Tab && sideways != IsVertical()) {
    OnKeyAction(key);
  } else if (event != ViewEvent::FocusLost) {
    GetView()->PostEventToAncestors(event);
  }
}

void CReorderableList::Step(FocusDirection direction) {
  CView* target = FindFocusNeighbour(GetView()->GetFocusScope(), direction, false);
  if (!target) {
    // Steps do not wrap. Past either end the ancestors get Up or Down, whatever the axis of the
    // list.
    return GetView()->PostEventToAncestors(direction == FocusDirection::Forward ? ViewEvent::Down
                                                                                : ViewEvent::Up);
  }
  Show(target);
  GetGuiApplication().SetFocusView(target);
}

bool CReorderableList::JumpTo(FocusTarget end, const CView* shown) {
  CView* target = MoveFocus(end);
  if (!target) return false;
  Show(shown ? shown : target);
  GetGuiApplication().SetFocusView(target);
  return true;
}

void CReorderableList::Show(const CView* item) {
  while (item && item->GetParent() != items_) item = item->GetParent();
  // The climb ends at a direct child of items_, or at null for a view that lies elsewhere, which
  // cannot be scrolled to.
  if (!item) return;
  // Motion is stopped before the bounds are read, so that they are not those of a list still on
  // its way.
  StopMove();
  scroll_view_->StopFling();
  const gfx::Rect bounds = item->GetBounds();
  const gfx::Rect viewport = GetFrameBody()->GetBounds();
  const bool before = IsVertical() ? bounds.top < viewport.top : bounds.left < viewport.left;
  const bool beyond = IsVertical() ? bounds.bottom > viewport.bottom : bounds.right > viewport.right;
  if (!before && !beyond) return;

  // An item longer than the viewport can stick out at both ends; it is then aligned by its leading
  // edge.
  gfx::Point to = AlignedPosition(items_, item, GetFrameBody(), ScaleAlong(GetStyle().layout.spacing),
                                  layout_->GetAxis(), before ? Edge::Leading : Edge::Trailing);
  // A reference into `to`, so that the clamp changes only the coordinate along the axis.
  int& position = IsVertical() ? to.y : to.x;
  position = scroll_view_->ClampPosition(position);
  AnimateMove(items_, to);
}

// For whole = 1, 2, 3, 4, 5 and shown = 4, 2, the places of 2 and 4 are claimed and filled again
// in the shown order, which gives 1, 4, 3, 2, 5.
std::vector<uint16_t> MergeShownOrder(std::span<const uint16_t> whole, std::span<const uint16_t> shown) {
  // Each shown id claims one place of its own, so ids that are foreign or repeated claim none.
  std::vector<bool> claimed(whole.size());
  std::vector<uint16_t> moved;
  for (const uint16_t id : shown) {
    for (size_t place = 0; place < whole.size(); ++place) {
      if (whole[place] != id || claimed[place]) continue;
      claimed[place] = true;
      moved.push_back(id);
      break;
    }
  }
  std::vector<uint16_t> merged(whole.begin(), whole.end());
  auto next = moved.begin();
  for (size_t place = 0; place < merged.size(); ++place) {
    // Each claimed place added exactly one id to `moved`, so the iterator cannot run past its end.
    if (claimed[place]) merged[place] = *next++;
  }
  return merged;
}

}  // namespace foyer
