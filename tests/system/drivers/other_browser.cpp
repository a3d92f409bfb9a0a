// Stands for a platform's own form browser, which is there before Foyer.
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/form_browser.h"

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  static efi::FormBrowser2Protocol browser;
  const efi::Status status = foyer::InstallProtocol(browser);
  foyer::Log("Other browser: %r", status);
  return status;
}
