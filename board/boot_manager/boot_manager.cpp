// Takes over when all drivers have been dispatched: starts the devices, then hands the machine to Foyer.
#include <algorithm>

#include "board/boot_manager/boot_options.h"
#include "board/boot_manager/devices.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/event.h"
#include "platform/uefi/hob_list.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/bds.h"
#include "platform/uefi/protocols/simple_text_input.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "platform/uefi/variable.h"

namespace board {
namespace {

using namespace foyer;

constexpr char16_t kFirmwareVendor[] = u"Foyer";

// The update tool, in place of setup's pages, as kBootFlowVariable says it.
constexpr uint32_t kUpdateToolFlow = 0xA002;

// The platform leaves the name out. An operating system reads it after boot services have ended.
void NameFirmwareVendor() {
  auto* name =
      static_cast<char16_t*>(AllocatePool(sizeof(kFirmwareVendor), efi::MemoryType::RuntimeServicesData));
  if (!name) return;
  std::ranges::copy(kFirmwareVendor, name);
  gST->firmware_vendor = name;
  UpdateTableCrc(gST->header);
}

void StartDefaultLoader(const BootVolume& volume) {
  efi::Handle image = nullptr;
  Status status = gBS->LoadImage(true, gImageHandle, volume.path.WithFile(kRemovableMediaBootFile).get(),
                                 nullptr, 0, &image);
  if (!IsError(status)) {
    SignalEventGroup(efi::kReadyToBootGroup);
    status = gBS->StartImage(image, nullptr, nullptr);
  }
  Log("Boot manager: %s returned %r", volume.description, status);
}

// A machine whose setup is damaged should still reach a system from which it can be repaired.
void BootWithoutSetup() {
  Log("Boot manager: there are no POST services");
  for (const BootVolume& volume : FindBootVolumes()) StartDefaultLoader(volume);

  gST->con_out->OutputString(gST->con_out,
                             u"Setup is not available and no drive boots. Press a key to retry.\r\n");
  size_t index = 0;
  gBS->WaitForEvent(1, &gST->con_in->wait_for_key, &index);
  gST->con_in->Reset(gST->con_in, false);
}

// A flash update or a recovery is the update tool's business, whatever the last boot left behind.
void RequestUpdateTool() {
  const BootMode mode = ReadBootMode();
  if (mode != BootMode::FlashUpdate && mode != BootMode::Recovery) return;
  Log("Boot manager: boot mode %x opens the update tool", ToUnderlying(mode));
  WriteVariable(kBootFlowVariable, kVolatileBootOnly, BytesOf(kUpdateToolFlow));
}

void SelectBootDevice(efi::BdsProtocol*) {
  // A person may take any time in setup.
  gBS->SetWatchdogTimer(0, 0, 0, nullptr);
  NameFirmwareVendor();

  ConnectPciBuses();
  ConnectKeyboards();
  ConnectDisplays();
  ConnectAllDevices();
  RefreshBootOptions(FindBootVolumes());
  RequestUpdateTool();

  // The POST flow returns only to give up a fast boot, and a second call then takes the ordinary way.
  for (;;) {
    if (auto* post = LocateProtocol<PostServicesProtocol>()) {
      Log("Boot manager: starting POST");
      Log("Boot manager: POST returned %r", post->PostHandshake());
    } else {
      BootWithoutSetup();
    }
  }
}

efi::BdsProtocol gBds = {SelectBootDevice};

}  // namespace
}  // namespace board

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return foyer::InstallProtocol(board::gBds); }
