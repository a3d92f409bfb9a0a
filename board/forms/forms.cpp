// The board's forms: publishes them, and keeps the settings behind them.
#include "board/forms/forms_driver.h"
#include "platform/uefi/protocol.h"

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  const auto* packages = foyer::HandleProtocol<efi::HiiPackageListHeader>(image);
  return packages ? board::PublishForms(*packages) : efi::Status::NotFound;
}
