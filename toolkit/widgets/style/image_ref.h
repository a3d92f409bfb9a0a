#pragma once

#include <cstdint>
#include <optional>

#include "platform/uefi/guid.h"
#include "toolkit/images/image_cache.h"

namespace foyer {

class CView;

// Names a picture: a file of the firmware volumes, which comes first, or an id within an image source.
struct ImageRef {
  // With id 0, `key` names a file.
  static ImageRef Of(const Guid& key, uint16_t id);

  bool IsSet() const { return file || id != 0; }
  // From the image cache. Null when it is unset or missing.
  const gfx::Bitmap* Load() const;

  // Makes it the view's background image, whether or not the view draws one. Nothing happens when it is
  // unset.
  void AssignTo(CView* view) const;
  // The same, and has the view draw it.
  void ShowIn(CView* view) const;

  std::optional<Guid> file = {};
  Guid source = kDefaultImageSourceGuid;
  uint16_t id = 0;
};

}  // namespace foyer
