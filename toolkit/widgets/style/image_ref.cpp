#include "toolkit/widgets/style/image_ref.h"

#include "toolkit/views/view.h"

namespace foyer {

ImageRef ImageRef::Of(const Guid& key, uint16_t id) {
  return id == 0 ? ImageRef{.file = key} : ImageRef{.source = key, .id = id};
}

const gfx::Bitmap* ImageRef::Load() const {
  if (file) return GetImageCache().GetById(*file, 0);
  return id != 0 ? GetImageCache().GetById(source, id) : nullptr;
}

void ImageRef::AssignTo(CView* view) const {
  if (IsSet()) view->SetImage(Load());
}

void ImageRef::ShowIn(CView* view) const {
  if (!IsSet()) return;
  view->SetDrawBackgroundImage(true);
  AssignTo(view);
}

}  // namespace foyer
