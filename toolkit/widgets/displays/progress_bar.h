#pragma once

#include <cstdint>

#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// A box in the background colour, with a bar that shows the bound number as a part of the maximum. The bar
// takes the text colour, if the style sheet gives one.
class CProgressBar final : public CWidgetBase {
 public:
  explicit CProgressBar(CView* parent);

  CView* GetBodyView() override { return GetView(); }
  const CView* GetBarView() const { return bar_; }
  // 0 stands for 100. A value above the maximum is not clamped; the box cuts its bar off.
  void SetMaximum(uint32_t maximum);

  void ApplyProperties(PropertyList properties) override;
  void SetData(BoundValue value) override;
  void UpdateAppearance() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void SizeBar();

  CView* bar_;
  uint32_t progress_ = 0;
  uint32_t maximum_ = 0;
};

}  // namespace foyer
