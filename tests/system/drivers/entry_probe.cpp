// Logs what Foyer's entry has left behind, as another driver sees it.
#include <array>

#include "platform/protocols/boot_logo_invalidate.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/form_browser.h"
#include "platform/uefi/protocols/hii_database.h"
#include "platform/uefi/protocols/hii_string.h"
#include "strings/common.h"

namespace {

using namespace foyer;

void LogProtocols() {
  const auto services = LocateHandles<PostServicesProtocol>();
  const auto browsers = LocateHandles<efi::FormBrowser2Protocol>();
  const auto logos = LocateHandles<BootLogoInvalidateProtocol>();
  Log("Probe: %u POST services, %u browsers, %u boot logo protocols", services.size(), browsers.size(), logos.size());
  if (!services.empty() && services == browsers && services == logos) Log("Probe: all on one handle");
}

// Foyer's is the one package list of strings that belongs to no driver's handle.
void LogLanguageNames() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  auto* strings = LocateProtocol<efi::HiiStringProtocol>();
  std::array<HiiHandle, 64> lists{};
  size_t size = sizeof(lists);
  database->ListPackageLists(database, efi::HiiPackageType::Strings, nullptr, &size, lists.data());
  for (const HiiHandle list : std::span(lists).first(size / sizeof(HiiHandle))) {
    efi::Handle driver = nullptr;
    std::array<char16_t, 32> text{};
    size_t text_size = sizeof(text);
    database->GetPackageListHandle(database, list, &driver);
    if (!driver && !IsError(strings->GetString(strings, "de-DE", list, str::kLanguageName, text.data(), &text_size, nullptr)))
      Log("Probe: German is called %s", text.data());
  }
}

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  LogProtocols();
  LogLanguageNames();
  Log("Probe: done");
  return Status::Success;
}
