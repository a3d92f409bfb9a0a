#pragma once

#include <cstdint>

#include "toolkit/views/widget.h"

namespace foyer {

// The ids of the cursors in the default image source.
enum class CursorShape : uint16_t { Arrow = 2560, Hand = 2561 };

// The mouse cursor. Its top left corner is the point that it points at.
class CImageBox final : public CWidget {
 public:
  static constexpr int kSize = 32;

  explicit CImageBox(CView* parent);

  CursorShape GetShape() const { return shape_; }
  void SetShape(CursorShape shape);

 private:
  CursorShape shape_ = CursorShape::Arrow;
};

// Changes the desktop's cursor, if there is one.
void SetCursorShape(CursorShape shape);

}  // namespace foyer
