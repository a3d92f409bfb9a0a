/*
 * Stacks the visible children downwards, moving only those out of place, and tallies children from
 * the calls that announce arrivals and departures.
 */
#include "toolkit/views/tree_layout.h"

namespace foyer {

void CTreeLayout::LayoutChildren(CView* view) {
  const LayoutBatch batch(view);
  const int x = left_ + kIndent;
  int y = top_;
  int bottom = top_;
  for (RefPtr child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!child->GetVisible()) continue;
    if (child->GetX() != x || child->GetY() != y) child->SetPosition(x, y);
    bottom = y + child->GetHeight();
    y = bottom + spacing_;
  }
  // The spacing after the last child is not counted: top 4, spacing 2 and two children 10 high
  // give 4 + 10 + 2 + 10 + 4 = 30.
  content_height_ = bottom == top_ ? 0 : bottom + top_;
}

void CTreeLayout::OnChildAdded(CView* view, CView* child) {
  CLayoutManager::OnChildAdded(view, child);
  ++child_count_;
}

void CTreeLayout::OnChildRemoved(CView* /*view*/, CView* /*child*/) { --child_count_; }

}  // namespace foyer
