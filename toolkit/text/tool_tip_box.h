#pragma once

#include <string_view>

#include "toolkit/text/text_label.h"
#include "toolkit/views/widget.h"

namespace foyer {

// A framed panel around a short text. It starts hidden; its user places, shows and hides its view.
class CToolTipBox final : public CWidget {
 public:
  explicit CToolTipBox(CView* parent);

  // Wraps the text at the box's width, and takes the height that it needs.
  void SetText(std::u16string_view text);

  void Paint(gfx::Canvas& canvas) override;
  void OnWidthChanged() override;

 private:
  CTextLabel* label_ = nullptr;
};

}  // namespace foyer
