#include "toolkit/images/image_cache.h"

#include "platform/base/byte_reader.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/protocol.h"
#include "toolkit/images/file_stream.h"
#include "toolkit/images/image_decoder.h"

namespace foyer {
namespace {

constexpr std::string_view kDefaultImageName = "file://invalid.png";

// The ids that stand for the cells of a strip.
constexpr uint16_t kFirstCellIds[] = {2385, 2415};
constexpr uint16_t kCellsPerStrip = 30;
constexpr size_t kCellSize = 28;

Result<gfx::Bitmap> DecodeFile(const Result<PoolBuffer>& file) {
  if (!file) return file.status();
  return DecodeImage(file->span());
}

std::optional<size_t> CellIndex(uint16_t id) {
  for (const uint16_t first : kFirstCellIds) {
    if (id >= first && id < first + kCellsPerStrip) return id - first;
  }
  return std::nullopt;
}

Result<gfx::Bitmap> DecodeProvidedImage(const Guid& source, uint16_t id) {
  const auto* provider = LocateProtocol<ImageProviderProtocol>();
  if (!provider) return Status::NotFound;
  const uint8_t* file = nullptr;
  size_t size = 0;
  const std::optional<size_t> cell = CellIndex(id);
  const Status status = cell ? provider->GetCell(&source, id, kCellSize, *cell, &file, &size)
                             : provider->GetImage(&source, id, &file, &size);
  if (status != Status::Success || !file) return Status::NotFound;
  return DecodeImage({file, size});
}

}  // namespace

const gfx::Bitmap* CImageCache::default_image() {
  if (!default_image_) default_image_ = DecodeFile(ReadWholeFile(kDefaultImageName)).value_or({});
  return default_image_->empty() ? nullptr : &*default_image_;
}

template <typename Table, typename Key>
const gfx::Bitmap* CImageCache::Find(Table& table, const Key& key, auto load) {
  if (const auto entry = table.find(key); entry != table.end()) return &entry->second;
  Result<gfx::Bitmap> picture = load();
  return picture ? &table.emplace(key, std::move(*picture)).first->second : default_image();
}

const gfx::Bitmap* CImageCache::GetByName(std::string_view name) {
  return Find(by_name_, name, [&] { return DecodeFile(ReadWholeFile(name)); });
}

const gfx::Bitmap* CImageCache::GetById(const Guid& source, uint16_t id) {
  if (id == 0) return Find(by_guid_, source, [&] { return DecodeFile(ReadFvRawFile(source)); });
  return Find(by_id_, id, [&] { return DecodeProvidedImage(source, id); });
}

const gfx::Bitmap* CImageCache::GetFromBuffer(ByteSpan colors, int width, int height, const Guid& key) {
  if (colors.empty()) return default_image();
  gfx::Bitmap picture(width, height);
  if (picture.empty()) return default_image();
  ByteReader in(colors);
  for (gfx::Pixel& pixel : picture.EditPixels()) pixel = gfx::Premultiply(in.U32());
  return &(by_guid_[key] = std::move(picture));
}

CImageCache& GetImageCache() {
  static CImageCache cache;
  return cache;
}

}  // namespace foyer
