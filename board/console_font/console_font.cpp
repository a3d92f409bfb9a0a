// Gives the text console the glyphs of our languages, which the platform's own font lacks.
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_database.h"

namespace board {
namespace {

using namespace foyer;

// A package list with one simple-font package, made by tools/make_console_font.py.
constexpr Guid kConsoleFontFile = "4C9E1B7D-52A3-4F06-B8D1-97E30A6C25F4"_guid;

Status RegisterFont() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!database) return Status::NotFound;
  const auto file = ReadFvRawFile(kConsoleFontFile);
  if (!file) return file.status();

  const auto* list = reinterpret_cast<const efi::HiiPackageListHeader*>(file->data());
  if (file->size() < sizeof(*list) || list->length != file->size()) return Status::VolumeCorrupted;
  HiiHandle handle = nullptr;
  return database->NewPackageList(database, list, nullptr, &handle);
}

}  // namespace
}  // namespace board

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  const efi::Status status = board::RegisterFont();
  if (IsError(status)) foyer::Log("Console font: not registered: %r", status);
  return status;
}
