#include "toolkit/views/layout_manager.h"

#include <algorithm>
#include <utility>

namespace foyer {

void CLayoutManager::AppendToOrder(CView* child) { child->layout_order_ = ++announced_; }

void CLayoutManager::ApplyOrder(CView* view) {
  if (!view) return;
  view->ReorderChildren(GetOrder(view));
  view->RequestLayout();
}

void CLayoutManager::SwapInOrder(CView* a, CView* b) {
  if (a->layout_order_ != 0 && b->layout_order_ != 0) std::swap(a->layout_order_, b->layout_order_);
}

std::vector<CView*> CLayoutManager::GetOrder(const CView* view) {
  std::vector<CView*> children;
  for (CView* child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (child->layout_order_ != 0) children.push_back(child);
  }
  // Children are mostly stacked as they were announced.
  const auto earlier = [](const CView* a, const CView* b) { return a->layout_order_ < b->layout_order_; };
  if (!std::ranges::is_sorted(children, earlier)) std::ranges::stable_sort(children, earlier);
  return children;
}

}  // namespace foyer
