/*
 * Maps key events to a direction and searches that way for a focusable view, first beyond the
 * current one and then, if asked, from the far end of the same parent.
 */
#include "toolkit/containers/focus_search.h"

namespace foyer {

std::optional<FocusDirection> DirectionOf(ViewEvent event) {
  if (event == ViewEvent::Left || event == ViewEvent::Up) return FocusDirection::Backward;
  if (event == ViewEvent::Right || event == ViewEvent::Down) return FocusDirection::Forward;
  return std::nullopt;
}

CView* FindFocusNeighbour(const CView* current, FocusDirection direction, bool wrap) {
  if (!current || !current->GetParent()) return nullptr;
  const bool forward = direction == FocusDirection::Forward;
  CView* found = forward ? CView::FindNextFocusable(current->GetNextSibling())
                         : CView::FindPrevFocusable(current->GetPrevSibling());
  if (found || !wrap) return found;
  const CView& parent = *current->GetParent();
  // Forward from the last of A, B and C the search starts over at A; backward from A it starts at
  // C.
  return forward ? CView::FindNextFocusable(parent.GetFirstChild())
                 : CView::FindPrevFocusable(parent.GetLastChild());
}

}  // namespace foyer
