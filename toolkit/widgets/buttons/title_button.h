#pragma once

#include "toolkit/text/text_label.h"
#include "toolkit/widgets/buttons/two_layer_button.h"

namespace foyer {

// A two-layer button that shows its bound text: in the middle, or at style::TitleX and style::TitleY.
class CTitleButton final : public CTwoLayerButton {
 public:
  explicit CTitleButton(CView* parent);

  CTextLabel* GetLabel() const { return label_; }

  void ApplyProperties(PropertyList properties) override;
  // An empty text leaves the title as it is.
  void SetData(BoundValue value) override;

 private:
  static constexpr int kCentered = -1;

  void ShowTitle(std::u16string_view text);

  CTextLabel* label_;
  gfx::Point position_{kCentered, kCentered};
};

}  // namespace foyer
