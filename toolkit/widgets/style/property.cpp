#include "toolkit/widgets/style/property.h"

#include "toolkit/app/gui_scale.h"

namespace foyer {

WidgetProperty WidgetProperty::Scaled() const {
  if (const auto length = As<HorizontalLength>()) return {id, HorizontalLength(ScaleX(*length))};
  if (const auto length = As<VerticalLength>()) return {id, VerticalLength(ScaleY(*length))};
  return *this;
}

}  // namespace foyer
