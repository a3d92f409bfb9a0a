#include "toolkit/widgets/shape_object.h"

#include "platform/gfx/canvas.h"
#include "toolkit/views/view.h"

namespace foyer {

CShapeObject::CShapeObject(CView* parent, Figure figure, Orientation orientation)
    : CWidget(parent), figure_(figure), orientation_(orientation) {
  GetView()->SetHasContent(true);
}

void CShapeObject::Paint(gfx::Canvas& canvas) {
  gfx::Rect area = {0, 0, GetView()->GetWidth(), GetView()->GetHeight()};
  if (figure_ == Figure::Line && orientation_ == Orientation::Horizontal) area.top = area.bottom - 1;
  if (figure_ == Figure::Line && orientation_ == Orientation::Vertical) area.left = area.right - 1;
  canvas.FillRect(gfx::RectF(area),
                  {.color = GetView()->GetColor(), .anti_alias = false, .gradient = GetFade()});
}

std::optional<gfx::Gradient> CShapeObject::GetFade() const {
  const int width = GetView()->GetWidth();
  const gfx::Color color = GetView()->GetColor();
  const auto fade = [&](int x, int radius, gfx::Color to) {
    return gfx::Gradient::Radial({x, GetView()->GetHeight() / 2}, static_cast<float>(radius), color, to);
  };
  switch (figure_) {
    case Figure::BarFadingLeft:
      return fade(width, width, gfx::kTransparent);
    case Figure::BarFadingRight:
      return fade(0, width, gfx::WithAlpha(color, 0));
    case Figure::BarFadingOutwards:
      return fade(width / 2, width / 2, gfx::kTransparent);
    default:
      return std::nullopt;
  }
}

}  // namespace foyer
