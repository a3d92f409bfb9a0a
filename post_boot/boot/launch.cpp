#include "post_boot/boot/launch.h"

#include "engine/boot_logo_table.h"
#include "engine/forms/driver_health.h"
#include "engine/hooks.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/text_screen.h"
#include "platform/base/scope.h"
#include "platform/protocols/fast_boot.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/uefi/protocols/simple_file_system.h"
#include "post_boot/access/drive_table.h"
#include "post_boot/boot/disks/short_form_paths.h"
#include "post_boot/boot/legacy/bbs_table.h"
#include "post_boot/boot/legacy/priorities.h"
#include "post_boot/boot/loader_console.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/post/dialogs/security_violation.h"
#include "post_boot/post/post_state.h"

namespace foyer {
namespace {

constexpr uint32_t kReadyToBootCode = 0x03051001;
constexpr uint32_t kLoadFailedCode = 0x03051002;
constexpr uint32_t kLoaderFailedCode = 0x03051003;

Result<efi::Handle> LoadOrExplain(const DevicePath& path) {
  auto image = LoadBootImage(path);
  if (!image) ShowBootSecurityViolation(image.status());
  return image;
}

// A read makes the driver notice a changed medium and mount it.
void ProbeMedium(efi::Handle volume) {
  auto* disk = HandleProtocol<efi::BlockIoProtocol>(volume);
  if (!disk) return;
  if (const auto block = PoolBuffer::Allocate(disk->media->block_size))
    disk->ReadBlocks(disk, disk->media->media_id, 0, block->size(), block->data());
}

efi::Handle FindVolume(const DevicePath& path) {
  if (const efi::Handle usb_volume = FindRemovableBootFileSystem(path)) return usb_volume;
  const auto volume = path.Locate(efi::SimpleFileSystemProtocol::kGuid);
  return volume && volume->remaining.empty() ? volume->handle : nullptr;
}

Result<efi::Handle> LoadRemovableMediaLoader(const DevicePath& path) {
  const efi::Handle volume = FindVolume(path);
  const auto volume_path = volume ? DevicePath::OfHandle(volume) : std::nullopt;
  if (!volume_path) return Status::NotFound;
  ProbeMedium(volume);
  return LoadOrExplain(volume_path->WithFile(kRemovableMediaBootFile));
}

Result<efi::Handle> LoadLoader(const DevicePath& given_path) {
  const auto path = IsShortFormHardDrivePath(given_path) ? ExpandHardDriveDevicePath(given_path) : given_path;
  if (!path || path->empty()) return Status::NotFound;

  if (auto image = LoadOrExplain(*path)) return image;
  if (!IsError(RepairDriverHealth(*path))) {
    if (auto image = LoadOrExplain(*path)) return image;
  }
  return LoadRemovableMediaLoader(*path);
}

void PassLoadOptions(efi::Handle image, ByteSpan load_options) {
  auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image);
  if (!loaded) return;
  loaded->load_options = load_options.empty() ? nullptr : load_options.data();
  loaded->load_options_size = static_cast<uint32_t>(load_options.size());
}

void PrepareForLoader() {
  // A program started from setup may read our texts in any language.
  WritePendingTexts();
  HookBeforeEfiBoot();
  RestorePostResolution();
  SignalProtocolNotify(kBeforeLoaderGuid);
  WatchShellStart();
}

void PrepareForLegacyBoot() {
  HookBeforeLegacyBoot();
  UninstallBootLogoTable();
}

Status LaunchImage(const DevicePath& path, ByteSpan load_options, ReportErrors report) {
  const auto fail = [report](uint32_t code, Status status) {
    if (report == ReportErrors::Yes) ReportStatusCode(efi::StatusCodeType::MajorError, code);
    return status;
  };
  const ApplicationTpl priority;
  const auto image = LoadLoader(path);
  if (!image) return fail(kLoadFailedCode, image.status());

  HideTextCursor();
  PassLoadOptions(*image, load_options);
  PrepareForLoader();
  const Status status = gBS->StartImage(*image, nullptr, nullptr);
  StopWatchingShell();
  HookAfterEfiBoot();
  SignalProtocolNotify(kAfterLoaderGuid);
  ClearGraphicsScreen();

  if (IsError(status)) {
    ResetConsoleAfterFailedLoader();
    return fail(kLoaderFailedCode, status);
  }
  InvalidateBootLogoTable();
  return status;
}

Status LaunchLegacy(const DevicePath& path) {
  LeaveGraphicsScreen();
  PrepareForLegacyBoot();
  efi::LegacyBiosProtocol* bios = LocateLegacyBios();
  const Status status = bios ? bios->LegacyBoot(bios, path.get(), 0, nullptr) : Status::NotFound;
  if (IsError(status)) ShowSecurityViolationMessage(status);
  HookAfterLegacyBoot();
  SignalProtocolNotify(kAfterLoaderGuid);
  return status;
}

Status LaunchFastBoot(const DevicePath& path) {
  if (GetBbsType(path)) {
    PrepareForLegacyBoot();
  } else {
    PrepareForLoader();
  }
  const auto* board = LocateProtocol<FastBootProtocol>();
  const Status status = board ? board->Launch() : Status::Unsupported;
  SignalProtocolNotify(kAfterLoaderGuid);
  return status;
}

template <typename MakePath>
Status BootFromAnyVolume(const Guid& protocol, MakePath make_path) {
  Status status = Status::Unsupported;
  for (const efi::Handle volume : LocateHandles(protocol)) {
    const auto volume_path = DevicePath::OfHandle(volume);
    if (!volume_path) continue;
    status = LaunchBootOption(make_path(*volume_path), {}, ReportErrors::No);
    if (!IsError(status)) break;
  }
  return status;
}

}  // namespace

Status BootLoadOption(uint16_t number, std::span<const uint16_t> order) {
  const LoadOptionRecord* option = FindBootOption(number);
  if (!option) return Status::NotFound;
  if (gBootFlow != BootFlowCondition::FastBoot) SetLegacyBbsPriorities(*option, order);
  return LaunchAsBootCurrent(*option);
}

Status LaunchAsBootCurrent(LoadOptionRecord option) {
  Log("Booting Boot%04X \"%s\"", option.number, option.name);
  WriteVariable(kBootCurrentVariable, kVolatileRuntime, BytesOf(option.number));
  const Status status = LaunchBootOption(option.device_path, option.optional_data, ReportErrors::Yes);
  DeleteVariable(kBootCurrentVariable);
  Log("Boot%04X returned: %r", option.number, status);
  return status;
}

Status BootFirmwareVolumeFile(const Guid& file) {
  return BootFromAnyVolume(efi::FirmwareVolume2Protocol::kGuid,
                           [&](const DevicePath& volume) { return volume.WithFirmwareFile(file); });
}

Status BootFilePathOnAnyVolume(std::u16string_view file_path) {
  return BootFromAnyVolume(efi::SimpleFileSystemProtocol::kGuid,
                           [&](const DevicePath& volume) { return volume.WithFile(file_path); });
}

Status LaunchBootOption(const DevicePath& path, ByteSpan load_options, ReportErrors report) {
  ScopeExit restore_status([previous = gPostStatus] { gPostStatus = previous; });
  gPostStatus = PostStatus::Booting;
  if (const Status status = SignalEventGroup(efi::kReadyToBootGroup); IsError(status)) return status;
  ReportStatusCode(efi::StatusCodeType::Progress, kReadyToBootCode);
  PrecheckHddSecurity();

  if (gBootFlow == BootFlowCondition::FastBoot) {
    restore_status.Dismiss();
    return LaunchFastBoot(path);
  }
  UseFullTextScreen();
  return GetBbsType(path) ? LaunchLegacy(path) : LaunchImage(path, load_options, report);
}

Result<efi::Handle> LoadBootImage(const DevicePath& path) {
  efi::Handle image = nullptr;
  const Status status = gBS->LoadImage(/*boot_policy=*/true, gImageHandle, path.get(), nullptr, 0, &image);
  if (!IsError(status)) return image;
  // An image that is refused for its signature has been loaded all the same.
  if (status == Status::SecurityViolation && image) gBS->UnloadImage(image);
  return status;
}

}  // namespace foyer
