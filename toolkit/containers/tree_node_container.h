#pragma once

#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/text/text_label.h"
#include "toolkit/views/tree_layout.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// One line of a tree, with the nodes beneath it indented while it is expanded. Trees live in a vertical list.
// Enter, and a click on the action icon at the right end of the line, report Activated; the focus coming
// and going reports FocusWithin.
class CTreeNodeContainer final : public CWidgetBase {
 public:
  static constexpr ClassDescriptor kClass{"CTreeNodeContainer"};
  static constexpr int kLineHeight = 23;

  explicit CTreeNodeContainer(CView* parent);

  CView* GetBodyView() override { return child_area_; }

  bool IsExpanded() const { return expanded_; }
  void Collapse() { SetExpanded(false); }
  void Expand() { SetExpanded(true); }

  void ApplyProperties(PropertyList properties) override;
  void SetData(BoundValue value) override;
  // Collapses the node. One that is not enabled is left out of the tree; a nested one waits for its parent to
  // be expanded.
  void SetState(WidgetState state) override;
  void UpdateAppearance() override { GetView()->RequestRedraw(); }

  void Paint(gfx::Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnMiddleClick(const PointerEvent& /*event*/) override {}
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  // Both are reported to the owner, which may show what the line is about.
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnEvent(ViewEvent event) override;

 private:
  // The node of a view, if it has one that the keys can reach.
  static CTreeNodeContainer* ReachableNode(const CView* view);
  // The nearest such node from `view` on, forwards or backwards through its siblings.
  static CTreeNodeContainer* FirstNodeFrom(const CView* view);
  static CTreeNodeContainer* LastNodeFrom(const CView* view);

  template <typename Widget>
  Widget* FindEnclosing() const;
  CTreeNodeContainer* FindEnclosingNode() const;
  CVerticalListContainer* FindEnclosingList() const;
  bool ShowsChildren() const { return expandable_ && expanded_; }
  // The lines before and after this one on the screen.
  CTreeNodeContainer* FindNodeAbove() const;
  CTreeNodeContainer* FindNodeBelow() const;

  void ApplyOwnProperty(const WidgetProperty& property);
  void SetExpanded(bool expanded);
  void OnExpandAll(bool expanded);
  void TurnPage(bool down);
  void ScrollRowIntoList();
  const gfx::Bitmap* GetIcon(uint16_t id) const;

  CView* child_area_;  // the title, and then the child widgets
  CTextLabel* title_;
  RefPtr<CTreeLayout> layout_ = MakeRef<CTreeLayout>();
  std::optional<int> content_height_;
  CDeferredUpdateNode height_update_{[this] { OnHeightChanged(); }};

  bool expandable_ = false;
  bool expanded_ = false;
  bool pointer_on_action_icon_ = false;
  uint16_t collapsed_icon_ = 0;
  uint16_t expanded_icon_ = 0;
  uint16_t action_icon_ = 0;
  uint16_t hot_action_icon_ = 0;
};

}  // namespace foyer
