#pragma once

#include <cstdint>
#include <optional>

#include "platform/gfx/paint.h"
#include "toolkit/views/list_layout.h"
#include "toolkit/views/widget.h"

namespace foyer {

enum class Figure : uint8_t {
  Line = 0,  // one pixel, along the bottom or right edge
  Bar = 1,   // as thick as the view
  BarFadingLeft = 4,
  BarFadingRight = 5,
  BarFadingOutwards = 6,
};

// Paints a figure in the colour of its view.
class CShapeObject final : public CWidget {
 public:
  CShapeObject(CView* parent, Figure figure, Orientation orientation);

  void Paint(gfx::Canvas& canvas) override;

 private:
  std::optional<gfx::Gradient> GetFade() const;

  Figure figure_;
  Orientation orientation_;
};

}  // namespace foyer
