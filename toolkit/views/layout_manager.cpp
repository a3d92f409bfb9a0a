#include "toolkit/views/layout_manager.h"

namespace foyer {

void CLayoutManager::AppendToOrder(CView* child) {
  // Most views with a layout hold a few children, a row its cells: room for them is taken at once.
  constexpr size_t kFirstRoom = 4;
  // Cleared out only when the list would grow, so that adding stays cheap and a list that is filled again and
  // again stays small.
  if (order_.size() == order_.capacity()) {
    std::erase_if(order_, [](const WeakPtr<CView>& entry) { return !entry; });
    if (order_.capacity() < kFirstRoom) order_.reserve(kFirstRoom);
  }
  order_.emplace_back(child);
}

void CLayoutManager::ApplyOrder(CView* view) {
  if (!view) return;
  view->ReorderChildren(GetOrder(view));
  view->RequestLayout();
}

void CLayoutManager::SwapInOrder(CView* a, CView* b) {
  for (WeakPtr<CView>& entry : order_) {
    if (entry.get() == a) {
      entry = b;
    } else if (entry.get() == b) {
      entry = a;
    }
  }
}

std::vector<CView*> CLayoutManager::GetOrder(const CView* view) {
  std::vector<CView*> children;
  for (const WeakPtr<CView>& entry : order_) {
    if (entry && entry->GetParent() == view) children.push_back(entry.get());
  }
  return children;
}

}  // namespace foyer
