/*
 * Moves the focus along a horizontal strip and scrolls to follow it. Keys arrive as actions or as
 * view events, and both lead through FindNeighbour to StepTo, which shows the target, focuses it
 * and may activate it. Home and End take their target from MoveFocus instead. The search starts
 * from the recorded focus scope, which FocusGained keeps up to date, and no_wrap_ decides whether
 * it goes round at the ends.
 */
#include "toolkit/containers/horizontal_list_container.h"

#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"

namespace foyer {

CHorizontalListContainer::CHorizontalListContainer(CView* parent)
    : CWidgetBase(parent),
      scroll_view_(MakeWidget<CScrollView>(GetFrameBody(), Orientation::Horizontal)),
      content_(CView::Create(scroll_view_->GetView())) {
  SetClass(&kClass);
  content_->SetAutoSize(true);
  content_->SetAutoWidth(true);
  content_->SetLayout(layout_);
  scroll_view_->SetContent(content_);
}

void CHorizontalListContainer::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    style::ActivateFocusedChild.Store(property, activate_on_focus_);
    style::NoWrap.Store(property, no_wrap_);
  }
  layout_->SetStart(ScaleX(GetStyle().layout.start));
  layout_->SetSpacing(ScaleX(GetStyle().layout.spacing));
  content_->RequestLayout();
}

bool CHorizontalListContainer::OnKeyAction(UiAction action) {
  switch (action) {
    case UiAction::Left:
    // As actions, Up and Down step along the strip too, whereas OnEvent passes those two on to the
    // ancestors.
    case UiAction::Up:
      return StepBack();
    case UiAction::Right:
    case UiAction::Down:
      return StepForward();
    case UiAction::Home:
      // Scrolls to the very first child even if the focus lands on a later one, so that disabled
      // children ahead of it come into view.
      return JumpTo(FocusTarget::FirstEnabled, content_->GetFirstChild());
    case UiAction::End:
      return JumpTo(FocusTarget::LastEnabled, nullptr);
    default:
      return false;
  }
}

void CHorizontalListContainer::OnEvent(ViewEvent event) {
  switch (event) {
    case ViewEvent::Left:
      // The result is ignored, so the key goes no further from here unless StepBack itself posts
      // it.
      StepBack();
      break;
    case ViewEvent::Right:
      StepForward();
      break;
    case ViewEvent::FocusGained:
      RecordFocusScope();
      GetView()->UpdateChainHighlight();
      break;
    default:
      GetView()->PostEventToAncestors(event);
      break;
  }
}

void CHorizontalListContainer::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  const int width = GetFrameBody()->GetWidth();
  // Auto width, which the constructor turns on, lets the content grow beyond the frame; forcing
  // the frame's width on it would leave nothing to scroll.
  if (!content_->GetAutoWidth()) content_->SetWidth(width);
  scroll_view_->GetView()->SetWidth(width);
}

void CHorizontalListContainer::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  const int height = GetFrameBody()->GetHeight();
  if (!content_->GetAutoHeight()) content_->SetHeight(height);
  scroll_view_->GetView()->SetHeight(height);
}

// A strip that has never had the focus is entered at its start.
CView* CHorizontalListContainer::FindNeighbour(FocusDirection direction) const {
  const CView* current = GetView()->GetFocusScope();
  return current ? FindFocusNeighbour(current, direction, !no_wrap_)
                 : CView::FindNextFocusable(content_->GetFirstChild());
}

bool CHorizontalListContainer::StepBack() {
  CView* target = FindNeighbour(FocusDirection::Backward);
  // Without wrapping, a step back from the first child hands Left to the ancestors, which can then
  // move the focus out of the strip.
  if (!target && no_wrap_) GetView()->PostEventToAncestors(ViewEvent::Left);
  return StepTo(target);
}

bool CHorizontalListContainer::StepForward() { return StepTo(FindNeighbour(FocusDirection::Forward)); }

bool CHorizontalListContainer::StepTo(CView* view) {
  if (!view) return false;
  // Changing the focus runs other code that may let go of the view, and it is still needed
  // afterwards for the Select action.
  const KeepAlive keep(view);
  Show(view);
  GetGuiApplication().SetFocusView(view);
  if (activate_on_focus_) view->OnKeyAction(UiAction::Select);
  return true;
}

bool CHorizontalListContainer::JumpTo(FocusTarget end, const CView* shown) {
  CView* target = MoveFocus(end);
  if (!target) return false;
  Show(shown ? shown : target);
  GetGuiApplication().SetFocusView(target);
  return true;
}

void CHorizontalListContainer::Show(const CView* view) {
  // The neighbour search goes by the siblings of the focus scope and may find a view outside the
  // content, for which there is nothing to scroll.
  if (!view->IsDescendantOf(content_)) return;
  StopMove();
  // Both kinds of motion end before the bounds are read, so that the new target is worked out from
  // a strip at rest.
  scroll_view_->StopFling();
  const gfx::Rect bounds = view->GetBounds();
  const gfx::Rect viewport = GetFrameBody()->GetBounds();
  const bool before = bounds.left < viewport.left;
  // With a viewport from 0 to 300, a child from 280 to 340 is aligned by its trailing edge and one
  // from -20 to 40 by its leading edge. A child that is fully visible causes no scrolling.
  if (!before && bounds.right <= viewport.right) return;
  AnimateAlign(content_, view, GetFrameBody(), ScaleX(GetStyle().layout.spacing), Orientation::Horizontal,
               before ? Edge::Leading : Edge::Trailing);
}

}  // namespace foyer
