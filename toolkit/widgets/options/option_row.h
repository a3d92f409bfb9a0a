#pragma once

#include "toolkit/widgets/displays/value_text_widget.h"

namespace foyer {

// One line of an option list: as high as its text needs, and reporting Activated for a click. Its list holds
// the focus, so the row only ever looks focused.
class COptionRow : public CValueText {
 public:
  // As wide as `parent`.
  explicit COptionRow(CView* parent);

  void ShowHighlight(bool on);

  void Activate() override;
  void ApplyProperties(PropertyList properties) override;
  void OnClick(const PointerEvent& /*event*/) override { Activate(); }
  void OnWidthChanged() override;
};

// The same row on its own, where it takes the focus and answers Enter.
class COptionRowItem final : public COptionRow {
 public:
  using COptionRow::COptionRow;

  bool OnKeyAction(UiAction action) override;
};

}  // namespace foyer
