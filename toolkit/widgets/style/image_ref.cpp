#include "toolkit/widgets/style/image_ref.h"

#include "toolkit/views/view.h"

namespace foyer {

ImageRef ImageRef::Of(const Guid& key, uint16_t id) {
  return id == 0 ? ImageRef{.file = key} : ImageRef{.source = key, .id = id};
}

void ImageRef::AssignTo(CView* view) const {
  if (file) {
    view->SetImageById(*file, 0);
  } else if (id != 0) {
    view->SetImageById(source, id);
  }
}

void ImageRef::ShowIn(CView* view) const {
  if (!IsSet()) return;
  view->SetDrawBackgroundImage(true);
  AssignTo(view);
}

}  // namespace foyer
