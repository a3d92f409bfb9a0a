#pragma once

#include "toolkit/views/layout_manager.h"

namespace foyer {

// Stacks the visible children of a tree node, indented. The setters take effect at the view's next layout.
class CTreeLayout : public CLayoutManager {
 public:
  static constexpr int kIndent = 20;

  void SetLeft(int left) { left_ = left; }
  // The room above the first child and below the last.
  void SetTop(int top) { top_ = top; }
  void SetSpacing(int spacing) { spacing_ = spacing; }

  // The height that the last layout needed: 0 without visible children, and -1 before the first layout.
  int GetContentHeight() const { return content_height_; }
  // Those announced, less those removed.
  int GetChildCount() const { return child_count_; }

  void LayoutChildren(CView* view) override;
  void OnChildAdded(CView* view, CView* child) override;
  void OnChildRemoved(CView* view, CView* child) override;

 private:
  int left_ = 0;
  int top_ = 0;
  int spacing_ = 0;
  int content_height_ = -1;
  int child_count_ = 0;
};

}  // namespace foyer
