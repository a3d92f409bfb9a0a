#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "platform/base/ref_ptr.h"
#include "toolkit/views/view.h"

namespace foyer {

// Places the children of one view. The view never calls it from within itself, so it can move them freely.
class CLayoutManager : public RefCounted {
 public:
  // Of the subclasses too.
  static void* operator new(size_t size) { return TakeObjectBlock(size); }
  static void operator delete(void* block, size_t size) { GiveObjectBlock(block, size); }
  // The pool aligns its blocks for no more than `BlockPool::kGrain`: a type that needs more is not made here.
  static void* operator new(size_t size, std::align_val_t alignment) = delete;

  virtual void LayoutChildren(CView* view) = 0;
  // Whether the children's places depend on the view's width or on its height (ViewChange::Width or
  // ViewChange::Height). When the view changes that extent while this lays it out, it lays out once more.
  virtual bool FollowsExtent(ViewChange /*extent*/) const { return true; }

  // The view lays out after each of these. A removed child is still alive during the call.
  virtual void OnChildAdded(CView* /*view*/, CView* child) { AppendToOrder(child); }
  virtual void OnChildRemoved(CView* /*view*/, CView* /*child*/) {}

  // The order in which the children were announced.
  void AppendToOrder(CView* child);
  // Puts the children back in that order, after any that were never announced, and lays them out.
  virtual void ApplyOrder(CView* view);
  // The announced views that are still children of `view`, in that order.
  std::vector<CView*> GetOrder(const CView* view);

 protected:
  // Exchanges the places of two announced children in that order.
  void SwapInOrder(CView* a, CView* b);

 private:
  // Each announced child keeps its place in the order itself, so that a page of rows costs no list here.
  uint32_t announced_ = 0;
};

}  // namespace foyer
