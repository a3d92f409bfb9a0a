// Installs a Form Browser2 before Foyer starts. Once the board is up, it reports what became of it and what
// Foyer offers.
#include "platform/protocols/boot_logo_invalidate.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/form_browser.h"
#include "platform/uefi/protocols/hii_database.h"
#include "platform/uefi/protocols/hii_string.h"
#include "strings/saving.h"

namespace foyer {
namespace {

efi::FormBrowser2Protocol gOwnBrowser;
Event gEndOfDxe;

void ReportStrings() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  auto* strings = LocateProtocol<efi::HiiStringProtocol>();
  HiiHandle handles[64] = {};
  size_t size = sizeof(handles);
  database->ListPackageLists(database, efi::HiiPackageType::All, nullptr, &size, handles);
  for (const HiiHandle handle : handles) {
    char16_t text[64];
    size = sizeof(text);
    if (handle &&
        !IsError(strings->GetString(strings, "en-US", handle, str::kSaveFailedTitle, text, &size, nullptr)))
      Log("browser: string: %s", static_cast<const char16_t*>(text));
  }
}

void Report() {
  ReportStrings();
  const auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
  Log("browser: %d installed, %a first; %d POST services; %d logo protocols",
      LocateHandles<efi::FormBrowser2Protocol>().size(), browser == &gOwnBrowser ? "mine" : "another",
      LocateHandles<PostServicesProtocol>().size(), LocateHandles<BootLogoInvalidateProtocol>().size());
}

}  // namespace
}  // namespace foyer

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  using namespace foyer;
  gEndOfDxe = *Event::OnGroup(kEndOfDxeGroup, Report);
  return InstallProtocol(gOwnBrowser);
}
