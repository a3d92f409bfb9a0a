#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/gfx/bitmap.h"
#include "platform/protocols/image_provider.h"

namespace foyer {

// Decodes each picture once, and keeps it for as long as the driver lives: a result never dangles.
//
// A request that fails gives the default image, and is tried afresh the next time. That image is the file
// "invalid.png" of a drive; without one, as is usual, it is null. It is looked for when a request first
// fails, since the search goes through every drive.
class CImageCache {
 public:
  // See file_stream.h for the names.
  const gfx::Bitmap* GetByName(std::string_view name);

  // The image provider's picture `id` of `source`; ids are unique across sources. With id 0, the picture in
  // the firmware file that `source` names.
  const gfx::Bitmap* GetById(const Guid& source, uint16_t id);

  // Makes a picture of rows of 32-bit ARGB colours, transparent from where they run out. It replaces the
  // picture that `key` stood for, also for those who still show that one.
  const gfx::Bitmap* GetFromBuffer(ByteSpan colors, int width, int height, const Guid& key);

 private:
  const gfx::Bitmap* default_image();

  // The entry for `key`, made by `load` if need be.
  template <typename Table, typename Key>
  const gfx::Bitmap* Find(Table& table, const Key& key, auto load);

  std::optional<gfx::Bitmap> default_image_;  // none until it is first needed
  std::map<std::string, gfx::Bitmap, std::less<>> by_name_;
  std::map<Guid, gfx::Bitmap> by_guid_;
  std::map<uint16_t, gfx::Bitmap> by_id_;
};

CImageCache& GetImageCache();

}  // namespace foyer
