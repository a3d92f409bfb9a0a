#include "toolkit/views/image_box.h"

#include "toolkit/images/image_cache.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/views/view.h"

namespace foyer {

CImageBox::CImageBox(CView* parent) : CWidget(parent) {
  GetView()->SetSize(kSize, kSize);
  GetView()->SetDrawBackgroundImage(true);
  SetShape(CursorShape::Arrow);
}

void CImageBox::SetShape(CursorShape shape) {
  shape_ = shape;
  GetView()->SetImageById(kDefaultImageSourceGuid, static_cast<uint16_t>(shape));
}

void SetCursorShape(CursorShape shape) {
  if (CImageBox* cursor = GetDesktopWidget().GetCursor()) cursor->SetShape(shape);
}

}  // namespace foyer
