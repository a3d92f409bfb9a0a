#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/containers/flow/drag_list_layout.h"
#include "toolkit/containers/focus_search.h"
#include "toolkit/containers/scroll_view.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// A scrolling list whose items the user reorders by dragging them; style::LayoutOrientation gives its axis.
// Each item carries a 16-bit id as the id of its view. After a drag that changed the order, the list reports
// Activated with the ids of all its items. Hidden ones keep their places among them.
class CReorderableList final : public CWidgetBase {
 public:
  explicit CReorderableList(CView* parent);
  ~CReorderableList() override { layout_->on_extent_changed = nullptr; }

  CView* GetBodyView() override { return items_; }

  // Lays the items out again, and scrolls back to the first.
  void Reset();
  BoundValue::IdList GetOrder() const;

  // Hands out a list of ids to the items in turn. Ids that the items carry already, in whatever order, stay
  // with their items, so binding a list again after a drag does no harm.
  void SetData(BoundValue value) override;
  void ApplyProperties(PropertyList properties) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnEvent(ViewEvent event) override;
  void OnWidthChanged() override { SizeParts(); }
  void OnHeightChanged() override { SizeParts(); }

 private:
  bool IsVertical() const { return layout_->GetAxis() == Orientation::Vertical; }
  int ScaleAlong(int length) const;
  void SizeParts();
  void Step(FocusDirection direction);
  bool JumpTo(FocusTarget end, const CView* shown);
  void Show(const CView* item);

  CScrollView* scroll_view_;
  CView* items_;
  RefPtr<CDragListLayout> layout_ = MakeRef<CDragListLayout>();
};

// The order `whole`, of which a list showed only some entries, after the list has reported `shown`: those
// entries take each other's places, and all others stay. Whatever `shown` holds, no entry is lost or doubled.
std::vector<uint16_t> MergeShownOrder(std::span<const uint16_t> whole, std::span<const uint16_t> shown);

}  // namespace foyer
