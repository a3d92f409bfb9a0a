#pragma once

#include "platform/uefi/protocols/hii_config_access.h"
#include "platform/uefi/protocols/hii_config_routing.h"
#include "platform/uefi/protocols/hii_database.h"
#include "platform/uefi/protocols/hii_font.h"
#include "platform/uefi/protocols/hii_string.h"

namespace foyer {

// Good after LocateHiiProtocols succeeded.
inline efi::HiiFontProtocol* gHiiFont = nullptr;
inline efi::HiiDatabaseProtocol* gHiiDatabase = nullptr;
inline efi::HiiStringProtocol* gHiiString = nullptr;
inline efi::HiiConfigRoutingProtocol* gHiiConfigRouting = nullptr;

// Every routine that needs HII calls this first. NotFound when one of the four is missing.
Status LocateHiiProtocols();

// The handle of the driver that published a package list, and its Config Access protocol; null when it has
// none.
efi::Handle GetPackageListDriver(HiiHandle handle);
efi::HiiConfigAccessProtocol* GetConfigAccess(HiiHandle handle);

}  // namespace foyer
