#pragma once

#include "toolkit/widgets/style/widget_style.h"

namespace foyer {

// What a style sheet says about the colours of an option list's rows.
class OptionColors {
 public:
  // Takes over a property if it is a list or a row colour.
  void Store(const WidgetProperty& property);

  // Gives a row its colours. For each look the row's own comes first, then the list's, then that of `widget`,
  // the list's general style, and last the theme's.
  void ApplyTo(WidgetStyle& row, const WidgetStyle& widget) const;

 private:
  PerLook<gfx::Color> list_text_;
  PerLook<gfx::Color> list_background_;
  PerLook<gfx::Color> row_text_;
  PerLook<gfx::Color> row_background_;
};

}  // namespace foyer
