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

// Looks the four up afresh, as the driver does when it starts. NotFound when one of them is missing.
Status LocateHiiProtocols();
// Every routine that needs HII calls this first. The platform installs the four once and never takes them
// away, so once they are found they are kept: a string is read far too often to look them up each time.
Status UseHiiProtocols();

// The handle of the driver that published a package list, and its Config Access protocol; null when it has
// none.
efi::Handle GetPackageListDriver(HiiHandle handle);
efi::HiiConfigAccessProtocol* GetConfigAccess(HiiHandle handle);

}  // namespace foyer
