// Foyer's entry point. It prepares the engine and installs the protocols; nothing else runs until one of them
// is called or a console arrives.
#include "engine/boot_logo_table.h"
#include "engine/config/browser_callback.h"
#include "engine/hii_protocols.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/text_screen.h"
#include "engine/values/setup_variables.h"
#include "platform/protocols/boot_logo_invalidate.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "post_boot/access/post_key_protocol.h"
#include "post_boot/post/post_services.h"
#include "post_boot/post/screen/post_screen.h"
#include "post_boot/post/send_form.h"

namespace foyer {
namespace {

Status InvalidateBootLogo() {
  InvalidateBootLogoTable();
  return Status::Success;
}

efi::FormBrowser2Protocol gFormBrowser = {SendForm, BrowserCallback};
BootLogoInvalidateProtocol gBootLogoInvalidate = {InvalidateBootLogo};

// Drivers take the first Form Browser2 that they find, so one that came earlier has to go.
void UninstallOtherFormBrowsers() {
  const std::vector<efi::Handle> handles = LocateHandles<efi::FormBrowser2Protocol>();
  if (handles.empty()) return;
  if (auto* other = HandleProtocol<efi::FormBrowser2Protocol>(handles.front()))
    UninstallProtocol(handles.front(), *other);
}

void InstallProtocols() {
  if (IsError(InstallProtocol(gEngineHandle, gPostServices))) return;
  UninstallOtherFormBrowsers();
  InstallProtocol(gEngineHandle, gFormBrowser);
  InstallProtocol(gEngineHandle, gBootLogoInvalidate);
}

// The firmware unloads a driver whose entry fails, so nothing that leads into it may stay behind.
void Withdraw() {
  if (gEngineHandle) {
    UninstallProtocol(gEngineHandle, gPostServices);
    UninstallProtocol(gEngineHandle, gFormBrowser);
    UninstallProtocol(gEngineHandle, gBootLogoInvalidate);
  }
  UninstallPostKeyProtocol();
  UnregisterOwnStrings();
}

Status SetupEngineEntry(efi::Handle image) {
  RegisterOwnStrings();
  if (const Status status = LocateHiiProtocols(); IsError(status)) return status;
  AllocateScreenBuffers();
  if (const Status status = LoadSetupData(image); IsError(status)) return SetupEngineCleanup(status);
  BindSetupData();
  LoadVariableCache();
  HookEngineStarted();
  gPostStatus = PostStatus::Loaded;
  InstallProtocols();
  return RegisterConsoleProtocolNotifies();
}

}  // namespace
}  // namespace foyer

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  const efi::Status status = foyer::SetupEngineEntry(image);
  if (IsError(status)) foyer::Withdraw();
  foyer::Log("Foyer: entry: %r", status);
  return status;
}
