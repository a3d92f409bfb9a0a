#pragma once

#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// A separator: a line across the middle of the widget, in its text colour, or white if it is given none.
class CShape final : public CWidgetBase {
 public:
  explicit CShape(CView* parent);

  CView* GetBodyView() override { return line_; }

  void ApplyProperties(PropertyList properties) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView* line_;
};

}  // namespace foyer
