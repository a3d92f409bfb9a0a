#include "toolkit/views/list_layout.h"

namespace foyer {

void CListLayout::LayoutChildren(CView* view) {
  const LayoutBatch batch(view);
  const bool vertical = orientation_ == Orientation::Vertical;
  int position = start_;
  for (RefPtr child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!child->GetVisible() || child->GetNoParentRelayout()) continue;
    if (vertical && child->GetY() != position) child->SetY(position);
    if (!vertical && child->GetX() != position) child->SetX(position);
    position += (vertical ? child->GetHeight() : child->GetWidth()) + spacing_;
  }
}

}  // namespace foyer
