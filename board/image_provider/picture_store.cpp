#include "board/image_provider/picture_store.h"

#include <map>

#include "platform/images/picture_pack.h"
#include "platform/protocols/image_provider.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/protocol.h"

namespace board {
namespace {

using efi::Guid;
using efi::Status;

std::map<Guid, foyer::PoolBuffer> gOpenPacks;

Status OpenSource(const Guid* source) {
  if (!source) return Status::InvalidParameter;
  if (gOpenPacks.contains(*source)) return Status::Success;
  auto pack = foyer::ReadFvRawFile(*source);
  if (pack) gOpenPacks.emplace(*source, std::move(*pack));
  return pack.status();
}

Status CloseSource(const Guid* source) {
  if (!source) return Status::InvalidParameter;
  return gOpenPacks.erase(*source) > 0 ? Status::Success : Status::NotFound;
}

// Opens the source if nobody has: only the default one is announced.
Status GetImage(const Guid* source, uint16_t id, const uint8_t** file, size_t* size) {
  if (!file || !size) return Status::InvalidParameter;
  if (const Status status = OpenSource(source); IsError(status)) return status;
  const foyer::ByteSpan picture = foyer::FindInPicturePack(gOpenPacks[*source].span(), id);
  *file = picture.data();
  *size = picture.size();
  return picture.empty() ? Status::NotFound : Status::Success;
}

// A pack holds each cell of a strip as a picture of its own, under the cell's id.
Status GetCell(const Guid* source, uint16_t id, size_t /*cell_size*/, size_t /*cell_index*/,
               const uint8_t** file, size_t* size) {
  return GetImage(source, id, file, size);
}

foyer::ImageProviderProtocol gProvider = {.reserved = {},
                                          .OpenSource = OpenSource,
                                          .GetImage = GetImage,
                                          .CloseSource = CloseSource,
                                          .GetCell = GetCell};

}  // namespace

Status InstallImageProvider() { return foyer::InstallProtocol(gProvider); }

}  // namespace board
