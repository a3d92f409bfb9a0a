#include "post_boot/access/drive_table.h"

#include <algorithm>
#include <vector>

#include "engine/strings/hii_strings.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/disk_info.h"
#include "post_boot/access/secret.h"
#include "strings/access.h"

namespace foyer {
namespace {

constexpr size_t kModelLength = 40;
constexpr size_t kAtaModelOffset = 54;
constexpr size_t kNvmeModelOffset = 24;
constexpr size_t kMaxLabelLength = 60;

std::vector<HddSecurityDeviceRecord> gDrives;
// The handles that the table was built from, those without a record included.
std::vector<efi::Handle> gKnownHandles;
// The storage drivers hold the addresses of these two.
size_t gDriveCount = 0;
HddSecurityDeviceRecord* gDriveTable = nullptr;

Event gExitBootServices;
bool gPrecheckSucceeded = false;

// The text as a drive takes it.
class DrivePassword : public Secret<char, kMaxDrivePasswordLength> {
 public:
  explicit DrivePassword(std::u16string_view text) {
    std::ranges::transform(text.substr(0, kMaxDrivePasswordLength), buffer().begin(),
                           [](char16_t c) { return static_cast<char>(ToUpperAscii(c)); });
  }
};

void WipePasswords() {
  for (HddSecurityDeviceRecord& drive : gDrives) Wipe(drive.password, sizeof(drive.password));
}

std::u16string GetHddModelName(const DriveSecurityProtocol& security) {
  if (!security.identify_data) return {};
  const bool nvme = security.bus == DriveBus::Nvme;
  std::u16string model;
  for (size_t i = 0; i < kModelLength; ++i) {
    // ATA swaps the two characters of each word.
    const uint8_t character =
        (*security.identify_data)[nvme ? kNvmeModelOffset + i : kAtaModelOffset + (i ^ 1)];
    model.push_back(character ? character : u' ');
  }
  return std::u16string(TrimTrailingBlanks(model));
}

std::optional<uint32_t> ReadPort(efi::Handle drive) {
  auto* info = HandleProtocol<efi::DiskInfoProtocol>(drive);
  uint32_t port = 0;
  uint32_t multiplier_port = 0;
  if (!info || IsError(info->WhichIde(info, &port, &multiplier_port))) return std::nullopt;
  return port;
}

std::u16string MakeLabel(efi::Handle drive, DriveBus bus, const std::u16string& model, size_t index) {
  if (bus == DriveBus::Nvme) return model;
  const auto port = bus == DriveBus::Ahci ? ReadPort(drive) : std::nullopt;
  return port ? Format(u"P%d:%s", *port, model)
              : Format(u"%s%d:%s", OwnText(str::kDriveLabelPrefix), index, model);
}

std::optional<HddSecurityDeviceRecord> MakeRecord(efi::Handle handle, size_t index) {
  auto* security = HandleProtocol<DriveSecurityProtocol>(handle);
  if (!security) return std::nullopt;
  security->drive_count = &gDriveCount;
  security->drive_table = &gDriveTable;

  const auto path = DevicePath::OfHandle(handle);
  Flags<DriveState> state;
  if (!path || !path->Find(efi::DevicePathKind::Pci) || IsError(security->GetState(security, &state)))
    return std::nullopt;

  const std::u16string model = GetHddModelName(*security);
  HddSecurityDeviceRecord drive{};
  drive.security = security;
  drive.hii_handle = gOwnHiiHandle;
  drive.model = HiiAddStringAllLanguages(gOwnHiiHandle, model);
  drive.label = HiiAddStringAllLanguages(
      gOwnHiiHandle, MakeLabel(handle, security->bus, model, index).substr(0, kMaxLabelLength));
  drive.locked = state.Has(DriveState::Locked);
  drive.device = handle;
  return drive;
}

}  // namespace

size_t BuildHddSecurityTable() {
  std::vector<efi::Handle> handles = LocateHandles<DriveSecurityProtocol>();
  if (handles == gKnownHandles && handles.size() == gDrives.size()) return gDrives.size();

  std::vector<HddSecurityDeviceRecord> drives;
  drives.reserve(handles.size());  // Growing would leave passwords in freed memory.
  for (const efi::Handle handle : handles) {
    if (const auto known = std::ranges::find(gDrives, handle, &HddSecurityDeviceRecord::device);
        known != gDrives.end()) {
      drives.push_back(*known);
    } else if (const auto drive = MakeRecord(handle, drives.size())) {
      drives.push_back(*drive);
    }
  }
  WipePasswords();
  gDrives = std::move(drives);
  gKnownHandles = std::move(handles);
  gDriveCount = gDrives.size();
  gDriveTable = gDrives.empty() ? nullptr : gDrives.data();
  return gDrives.size();
}

HddSecurityDeviceRecord* GetHddSecurityDevice(size_t index) {
  if (gDrives.empty()) BuildHddSecurityTable();
  return index < gDrives.size() ? &gDrives[index] : nullptr;
}

std::span<HddSecurityDeviceRecord> GetHddSecurityDevices() { return gDrives; }

Flags<DriveState> GetDriveState(const HddSecurityDeviceRecord& drive) {
  Flags<DriveState> state;
  return IsError(drive.security->GetState(drive.security, &state)) ? Flags<DriveState>() : state;
}

Flags<DrivePasswordFlag> GetDrivePasswordFlags(const HddSecurityDeviceRecord& drive) {
  Flags<DrivePasswordFlag> flags;
  return IsError(drive.security->GetPasswordFlags(drive.security, &flags)) ? Flags<DrivePasswordFlag>()
                                                                           : flags;
}

Status UnlockHddWithPassword(std::u16string_view text, HddSecurityDeviceRecord& drive,
                             DrivePasswordKind kind) {
  DrivePassword password(text);
  if (IsError(drive.security->Unlock(drive.security, kind, password.buffer().data())))
    return Status::AccessDenied;

  if (!gExitBootServices)
    gExitBootServices = Event::OnGroup(efi::kExitBootServicesGroup, WipePasswords).value_or({});
  if (gExitBootServices) std::ranges::copy(password.buffer(), drive.password);
  drive.locked = false;
  drive.unlocked_with_master |= kind == DrivePasswordKind::Master;
  return Status::Success;
}

Status ChangeDrivePassword(std::u16string_view text, HddSecurityDeviceRecord& drive, DrivePasswordKind kind) {
  DriveSecurityProtocol* security = drive.security;
  Flags<DriveState> state;
  if (const Status status = security->GetState(security, &state); IsError(status)) return status;
  if (state.Has(DriveState::Locked)) return Status::AccessDenied;

  if (text.empty()) return security->DisablePassword(security, kind, drive.password);
  return security->SetPassword(security, kind, DrivePassword(text).buffer().data(), /*revision=*/0);
}

void PrecheckHddSecurity() {
  if (gPrecheckSucceeded) return;
  for (const efi::Handle handle : LocateHandles<DriveSecurityProtocol>()) {
    auto* security = HandleProtocol<DriveSecurityProtocol>(handle);
    if (security && !IsError(security->PrepareForBoot(security))) gPrecheckSucceeded = true;
  }
}

bool HasPrecheckSucceeded() { return gPrecheckSucceeded; }

}  // namespace foyer
