#pragma once

#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// A picture, with a second one over it while the pointer is there. Clicks go to the parent view.
class CTwoLayerButton : public CWidgetBase {
 public:
  explicit CTwoLayerButton(CView* parent);

  CView* GetBodyView() override { return lower_; }

  void ApplyProperties(PropertyList properties) override;
  void UpdateAppearance() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CView* GetLowerLayer() const { return lower_; }
  CView* GetUpperLayer() const { return upper_; }

 private:
  CView* lower_;
  CView* upper_;
};

}  // namespace foyer
