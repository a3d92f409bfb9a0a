#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/containers/scroll_view.h"
#include "toolkit/widgets/base/widget_base.h"
#include "toolkit/widgets/options/option_colors.h"
#include "toolkit/widgets/options/option_row.h"

namespace foyer {

// The scrolling list of the entries of its OptionData, whose bound value is the index of the chosen one.
// While focusable, it reports Activated with the index of a row that the user picks, and Cancelled for Esc;
// but see gDialogOpen. It takes the height of its first ten rows, unless style::ListFitsRows is off.
class COptionList final : public CWidgetBase {
 public:
  static constexpr size_t kMostVisibleRows = 10;

  explicit COptionList(CView* parent);

  CView* GetBodyView() override { return content_; }
  size_t GetRowCount() const { return rows_.size(); }
  size_t GetHighlightedRow() const { return highlighted_; }

  // For a widget that holds the focus on the list's behalf, and styles it.
  void ShowHighlight(bool on);
  void SetColors(const OptionColors& colors) { colors_ = colors; }
  void RevealHighlight();

  void ApplyProperties(PropertyList properties) override;
  void SetUserData(ValueDetails details) override;
  void SetData(BoundValue value) override;
  void SetState(WidgetState state) override;

  void OnClick(const PointerEvent& /*event*/) override {}
  void OnDrop(const PointerEvent& event) override;
  bool OnKeyAction(UiAction action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void BuildRows();
  void FillRow(COptionRow& row, std::u16string_view entry) const;
  void FitToRows();

  void Highlight(size_t row);
  // Where the rows have to be for the highlighted one to show whole.
  int PositionThatShowsHighlight() const;
  void MoveHighlight(size_t row);
  void PageUp();
  void PageDown();
  void Choose(size_t row);
  void Cancel();

  CScrollView* scroll_view_;
  CView* content_;
  std::vector<COptionRow*> rows_;
  OptionColors colors_;
  size_t chosen_ = 0;       // as it was bound, so it may name no row
  size_t highlighted_ = 0;  // a row, if there are any
  bool highlight_shown_ = false;
  bool fits_rows_ = true;
  int styled_height_ = 0;
  bool close_on_drop_ = false;
};

}  // namespace foyer
