#include "toolkit/containers/vertical_list_container.h"

#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"

namespace foyer {

CVerticalListContainer::CVerticalListContainer(CView* parent)
    : CWidgetBase(parent),
      scroll_view_(MakeWidget<CScrollView>(GetFrameBody(), Orientation::Vertical)),
      content_(CView::Create(scroll_view_->GetView())) {
  SetClass(&kClass);
  content_->SetAutoHeight(true);
  content_->SetLayout(layout_);
  scroll_view_->SetContent(content_);
}

void CVerticalListContainer::ScrollTo(int y) {
  StopMove();
  scroll_view_->StopFling();
  content_->SetY(scroll_view_->ClampPosition(y));
}

void CVerticalListContainer::ShowLastRow() {
  const KeepAlive keep(GetView());
  GlideTo(scroll_view_->GetMinimumPosition());
  const RefPtr<CView> last = CView::FindPrevFocusable(content_->GetLastChild());
  if (!last || last == GetKeyNavigator().GetFocusedView()) return;
  last->OnFocusGained();
  last->OnFocusLost();
}

void CVerticalListContainer::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  layout_->SetStart(ScaleX(GetStyle().layout.start));
  layout_->SetSpacing(ScaleX(GetStyle().layout.spacing));
  content_->RequestLayout();
}

bool CVerticalListContainer::OnKeyAction(UiAction action) {
  switch (action) {
    case UiAction::Up:
      return StepUp();
    case UiAction::Down:
      StepDown();
      return true;
    case UiAction::PageUp:
      PageUp();
      return true;
    case UiAction::PageDown:
      PageDown();
      return true;
    case UiAction::Home:
      GoToFirst();
      return true;
    case UiAction::End:
      GoToLast();
      return true;
    default:
      return false;
  }
}

void CVerticalListContainer::OnEvent(ViewEvent event) {
  switch (event) {
    case ViewEvent::ChildResized:
      PassOnResize();
      GetView()->RequestRedraw();
      break;
    case ViewEvent::Up:
      StepUp();
      break;
    case ViewEvent::Down:
      StepDown();
      break;
    case ViewEvent::PageUp:
      PageUp();
      break;
    case ViewEvent::PageDown:
      PageDown();
      break;
    case ViewEvent::First:
      GoToFirst();
      break;
    case ViewEvent::Last:
      GoToLast();
      break;
    case ViewEvent::RevealFocus:
      if (const auto y = PositionThatShows(gFocusedView.get())) ScrollTo(*y);
      break;
    case ViewEvent::FocusGained:
      RecordFocusScope();
      GetView()->UpdateChainHighlight();
      break;
    case ViewEvent::FocusLost:
      break;
    default:
      GetView()->PostEventToAncestors(event);
      break;
  }
}

void CVerticalListContainer::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  const int width = GetFrameBody()->GetWidth();
  if (!content_->GetAutoWidth()) content_->SetWidth(width);
  scroll_view_->GetView()->SetWidth(width);
}

void CVerticalListContainer::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  const int height = GetFrameBody()->GetHeight();
  if (!content_->GetAutoHeight()) content_->SetHeight(height);
  scroll_view_->GetView()->SetHeight(height);
}

void CVerticalListContainer::GlideTo(int y) {
  scroll_view_->StopFling();
  AnimateMove(content_, {content_->GetX(), scroll_view_->ClampPosition(y)});
}

std::optional<int> CVerticalListContainer::PositionThatShows(const CView* view) const {
  if (!view || !view->IsDescendantOf(content_)) return std::nullopt;
  const gfx::Rect bounds = view->GetBounds();
  const gfx::Rect viewport = GetViewport();
  const bool below = bounds.bottom > viewport.bottom;
  if (!below && bounds.top >= viewport.top) return std::nullopt;
  return AlignedPosition(content_, view, scroll_view_->GetView(), ScaleY(GetStyle().layout.spacing),
                         Orientation::Vertical, below ? Edge::Trailing : Edge::Leading)
      .y;
}

void CVerticalListContainer::FocusAndShow(CView* view) {
  if (const auto y = PositionThatShows(view)) {
    GlideTo(*y);
  } else {
    // A glide or a fling that is still under way would carry the row out of sight.
    ScrollTo(content_->GetY());
  }
  GetGuiApplication().SetFocusView(view);
}

// A step to another row counts as not handled, so that the enclosing widgets hear of the key too.
bool CVerticalListContainer::StepUp() {
  const CView* row = GetView()->GetFocusScope();
  if (!row) return true;
  CView* target = CView::FindPrevFocusable(row->GetPrevSibling());
  if (!target) {
    GoToFirst();
    return true;
  }
  FocusAndShow(target);
  return false;
}

void CVerticalListContainer::StepDown() {
  const CView* row = GetView()->GetFocusScope();
  if (!row) return;
  if (CView* target = CView::FindNextFocusable(row->GetNextSibling())) {
    FocusAndShow(target);
  } else {
    GoToLast();
  }
}

void CVerticalListContainer::GoToFirst() {
  GlideTo(0);
  if (CView* first = CView::FindNextFocusable(content_->GetFirstChild()))
    GetGuiApplication().SetFocusView(first);
}

void CVerticalListContainer::GoToLast() {
  GlideTo(scroll_view_->GetMinimumPosition());
  if (CView* last = CView::FindPrevFocusable(content_->GetLastChild()))
    GetGuiApplication().SetFocusView(last);
}

// A row that an edge of the viewport cuts is whole on the next page, unless it fills the page by itself.
void CVerticalListContainer::PageUp() {
  const gfx::Rect viewport = GetViewport();
  const auto cut = FindRowAcross(viewport.top);
  TurnPage(cut && cut->bottom < viewport.bottom ? viewport.bottom - cut->bottom : viewport.height());
}

void CVerticalListContainer::PageDown() {
  const gfx::Rect viewport = GetViewport();
  const auto cut = FindRowAcross(viewport.bottom);
  TurnPage(cut && cut->top > viewport.top ? viewport.top - cut->top : -viewport.height());
}

std::optional<gfx::Rect> CVerticalListContainer::FindRowAcross(int y) const {
  for (const CView* row = content_->GetFirstChild(); row; row = row->GetNextSibling()) {
    const gfx::Rect bounds = row->GetBounds();
    if (row->GetVisible() && bounds.top < y && y < bounds.bottom) return bounds;
  }
  return std::nullopt;
}

void CVerticalListContainer::TurnPage(int distance) {
  const int y = scroll_view_->ClampPosition(content_->GetY() + distance);
  if (y == content_->GetY()) return;
  ScrollTo(y);

  const gfx::Rect viewport = GetViewport();
  for (CView* row = content_->GetFirstChild(); row; row = row->GetNextSibling()) {
    if (!row->GetVisible() || row->GetBounds().bottom <= viewport.top) continue;
    CView* target = CView::FindNextFocusable(row);
    if (!target || target->GetAbsoluteY() >= viewport.bottom) return;
    if (target->GetAbsoluteY() >= viewport.top) return GetGuiApplication().SetFocusView(target);
  }
}

}  // namespace foyer
