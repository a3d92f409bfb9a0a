#include "engine/hii_protocols.h"

#include "platform/uefi/protocol.h"

namespace foyer {

Status LocateHiiProtocols() {
  gHiiFont = LocateProtocol<efi::HiiFontProtocol>();
  gHiiDatabase = LocateProtocol<efi::HiiDatabaseProtocol>();
  gHiiString = LocateProtocol<efi::HiiStringProtocol>();
  if (!gHiiConfigRouting) gHiiConfigRouting = LocateProtocol<efi::HiiConfigRoutingProtocol>();
  return gHiiFont && gHiiDatabase && gHiiString && gHiiConfigRouting ? Status::Success : Status::NotFound;
}

Status UseHiiProtocols() {
  if (gHiiFont && gHiiDatabase && gHiiString && gHiiConfigRouting) return Status::Success;
  return LocateHiiProtocols();
}

efi::Handle GetPackageListDriver(HiiHandle handle) {
  efi::Handle driver = nullptr;
  if (!handle || IsError(UseHiiProtocols())) return nullptr;
  return IsError(gHiiDatabase->GetPackageListHandle(gHiiDatabase, handle, &driver)) ? nullptr : driver;
}

efi::HiiConfigAccessProtocol* GetConfigAccess(HiiHandle handle) {
  const efi::Handle driver = GetPackageListDriver(handle);
  return driver ? HandleProtocol<efi::HiiConfigAccessProtocol>(driver) : nullptr;
}

}  // namespace foyer
