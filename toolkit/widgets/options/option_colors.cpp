#include "toolkit/widgets/options/option_colors.h"

#include <initializer_list>

namespace foyer {
namespace {

gfx::Color FirstSet(std::initializer_list<gfx::Color> colors) {
  for (const gfx::Color color : colors) {
    if (color != kUnsetColor) return color;
  }
  return kUnsetColor;
}

}  // namespace

void OptionColors::Store(const WidgetProperty& property) {
  style::ListTextColor.Store(property, list_text_);
  style::ListBackgroundColor.Store(property, list_background_);
  style::RowTextColor.Store(property, row_text_);
  style::RowBackgroundColor.Store(property, row_background_);
}

void OptionColors::ApplyTo(WidgetStyle& row, const WidgetStyle& widget) const {
  const auto apply = [&](Look look, gfx::Color text, gfx::Color background) {
    row.text_colors[look] = FirstSet({row_text_[look], list_text_[look], widget.text_colors[look], text});
    row.background_colors[look] =
        FirstSet({row_background_[look], list_background_[look], widget.background_colors[look], background});
  };
  apply(Look::Normal, theme::kText, gfx::kTransparent);
  apply(Look::Disabled, theme::kDisabledText, row.background_colors[Look::Normal]);
  apply(Look::Hover, row.text_colors[Look::Normal], theme::kOptionHover);
  apply(Look::Focused, row.text_colors[Look::Normal], theme::kOptionFocus);
  apply(Look::HoverFocused, row.text_colors[Look::Focused], row.background_colors[Look::Focused]);
}

}  // namespace foyer
