// A driver registers a package list with the HII database, and the engine exports it again and walks its
// packages to the forms. The input is the list after its header, whose length the database stands for.
#include "engine/forms/form_sets.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_database.h"
#include "tests/support/firmware/runtime.h"

using namespace foyer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::PowerOn();
  auto* const database = LocateProtocol<efi::HiiDatabaseProtocol>();
  const auto length = static_cast<uint32_t>(sizeof(efi::HiiPackageListHeader) + size);
  const Bytes list = ByteWriter().Write(efi::HiiPackageListHeader{Guid{}, length}).Bytes({data, size}).Take();
  HiiHandle handle = nullptr;
  database->NewPackageList(database, reinterpret_cast<const efi::HiiPackageListHeader*>(list.data()), nullptr,
                           &handle);
  (void)ExportFormSetPackage(handle);
  database->RemovePackageList(database, handle);
  fake::gLog.clear();
  return 0;
}
