#pragma once

#include "toolkit/text/text_label.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// Shows its bound value as a text, and reports TextClicked. With auto height or auto width it takes the size
// of the text, and no room at all while that is empty.
class CValueText : public CWidgetBase {
 public:
  explicit CValueText(CView* parent);

  CTextLabel* GetLabel() const { return label_; }
  CView* GetBodyView() override { return label_->GetView(); }

  void ApplyProperties(PropertyList properties) override;
  void SetData(BoundValue value) override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void FitToText();

  CTextLabel* label_;
  bool auto_height_ = false;
  bool auto_width_ = false;
  int fixed_height_ = 0;  // kept while the text needs no more
};

}  // namespace foyer
