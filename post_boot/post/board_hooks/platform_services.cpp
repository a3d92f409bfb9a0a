#include "post_boot/post/board_hooks/platform_services.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/boot_service.h"
#include "platform/protocols/fan_control.h"
#include "platform/protocols/os_service.h"
#include "platform/protocols/pending_reset.h"
#include "platform/protocols/post_key_service.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/event.h"
#include "platform/uefi/file.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/simple_text_input.h"
#include "post_boot/boot/launch.h"

namespace foyer {
namespace {

constexpr uint16_t kPlatformIdRegister = 0x83B0;
constexpr uint8_t kPlatformCodeMask = 0x0F;
constexpr uint8_t kPlatformHighBit = 0x80;

Event gKeyboardWatch;
bool gLateKeyboardSignalled = false;

void OnKeyboardInstalled() {
  if (!gST->con_in) return;
  SignalEventGroup(kConsoleReadyGroup);
  gLateKeyboardSignalled = true;
  gKeyboardWatch.Close();
}

void RegisterConsoleReadyNotify() {
  if (gLateKeyboardSignalled || gKeyboardWatch) return;
  gKeyboardWatch = Event::OnProtocol(efi::SimpleTextInputProtocol::kGuid, OnKeyboardInstalled).value_or({});
}

void LaunchFromFixedVolume(efi::Handle volume, std::u16string_view file) {
  const auto* const disk = HandleProtocol<efi::BlockIoProtocol>(volume);
  const auto volume_path = DevicePath::OfHandle(volume);
  if (!disk || disk->media->removable || !volume_path || !File::Open(volume, file)) return;

  efi::Handle image = nullptr;
  const Status status =
      gBS->LoadImage(true, gImageHandle, volume_path->WithFile(file).get(), nullptr, 0, &image);
  // An image that Secure Boot refuses is loaded all the same.
  if (status == Status::SecurityViolation) gBS->UnloadImage(image);
  if (IsError(status)) return;
  SignalProtocolNotify(kBeforeLoaderGuid);
  gBS->StartImage(image, nullptr, nullptr);
}

}  // namespace

void HandlePendingReset() {
  auto* const reset = LocateProtocol<PendingResetProtocol>();
  if (!reset || !reset->pending) return;
  reset->pending = 0;
  gRT->ResetSystem(efi::ResetType{reset->reset_type}, Status::Success, 0, nullptr);
  hw::Halt();
}

void SignalConsoleReadyGroup() {
  if (gST->con_in) {
    SignalEventGroup(kConsoleReadyGroup);
  } else {
    RegisterConsoleReadyNotify();
  }
}

void RunOsServiceSlot0() {
  if (auto* const service = LocateProtocol<OsServiceProtocol>()) service->OnSetupEntered();
}

void RunBootServiceSlot0() {
  if (auto* const service = LocateProtocol<BootServiceProtocol>()) service->BeforeLoader();
}

void RunBootServiceSlot1() {
  if (auto* const service = LocateProtocol<BootServiceProtocol>()) service->AfterLoader();
}

void RunPostKeyService(efi::Event, void*) {
  if (auto* const service = LocateProtocol<PostKeyServiceProtocol>()) service->Poll(service, 0);
}

void LaunchWindowsBootManager() {
  auto* const service = LocateProtocol<OsServiceProtocol>();
  OsServiceRecord record{};
  if (!service || IsError(service->GetRecord(&record)) || record.enabled != 1 || !service->WantsLaunch())
    return;
  const std::u16string file = Format(u"EFI\\%s\\Boot\\bootmgfw.efi", ViewOfField(record.directory));
  for (const efi::Handle volume : LocateHandles<efi::SimpleFileSystemProtocol>())
    LaunchFromFixedVolume(volume, file);
}

Result<PlatformId> ReadPlatformIdRegister() {
  auto* const controller = LocateProtocol<FanControlProtocol>();
  if (!controller) return Status::NotFound;
  uint8_t value = 0;
  if (const Status status = controller->ReadRegister(controller, kPlatformIdRegister, &value);
      IsError(status))
    return status;
  return PlatformId{static_cast<uint8_t>(value & kPlatformCodeMask), (value & kPlatformHighBit) != 0};
}

}  // namespace foyer
