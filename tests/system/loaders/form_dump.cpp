// Writes each package list of the HII database that holds forms to \formsNN.hii on the drive that it was
// loaded from, as the database exports it, and logs how many it wrote.
#include "platform/base/format.h"
#include "platform/uefi/file.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_database.h"
#include "platform/uefi/protocols/loaded_image.h"

using namespace foyer;

namespace {

std::vector<HiiHandle> ListFormLists(efi::HiiDatabaseProtocol& database) {
  size_t size = 0;
  database.ListPackageLists(&database, efi::HiiPackageType::Forms, nullptr, &size, nullptr);
  std::vector<HiiHandle> handles(size / sizeof(HiiHandle));
  if (IsError(
          database.ListPackageLists(&database, efi::HiiPackageType::Forms, nullptr, &size, handles.data())))
    return {};
  return handles;
}

Bytes Export(efi::HiiDatabaseProtocol& database, HiiHandle handle) {
  size_t size = 0;
  database.ExportPackageLists(&database, handle, &size, nullptr);
  Bytes list(size);
  if (IsError(database.ExportPackageLists(&database, handle, &size,
                                          reinterpret_cast<efi::HiiPackageListHeader*>(list.data()))))
    return {};
  return list;
}

}  // namespace

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  const efi::Handle drive = HandleProtocol<efi::LoadedImageProtocol>(image)->device;
  if (!database) return Log("Form dump: no HII database"), Status::NotFound;
  size_t written = 0;
  for (const HiiHandle handle : ListFormLists(*database)) {
    const Bytes list = Export(*database, handle);
    const auto file = File::Open(drive, Format(u"forms%02u.hii", written), efi::FileMode::Create);
    if (list.empty() || !file || IsError(file->Write(list))) continue;
    ++written;
  }
  Log("Form dump: %u package lists", written);
  return Status::Success;
}
