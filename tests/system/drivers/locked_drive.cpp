// Locks the first SATA disk, which cannot be read until it gets the user password "open sesame" or the master
// password "skeleton key".
#include "platform/uefi/device_path.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/disk_info.h"
#include "tests/support/boot/lockable_drive.h"

namespace {

using namespace foyer;

// Made at compile time, so that the passwords are not in this image.
constinit fake::LockableDrive gDrive("Locked Disk", "OPEN SESAME", "SKELETON KEY");

Event gDiskArrival;
decltype(efi::BlockIoProtocol::ReadBlocks) gReadBlocks;

Status ReadUnlessLocked(efi::BlockIoProtocol* self, uint32_t media_id, uint64_t block, size_t size,
                        void* buffer) {
  return gDrive.locked ? Status::DeviceError : gReadBlocks(self, media_id, block, size, buffer);
}

void OnDisk() {
  efi::Handle disk = gDiskArrival.NextArrival();
  auto* block_io = HandleProtocol<efi::BlockIoProtocol>(disk);
  const auto path = DevicePath::OfHandle(disk);
  if (!block_io || !path || !path->Find(efi::DevicePathKind::Sata)) return;
  gDiskArrival.Close();
  gReadBlocks = std::exchange(block_io->ReadBlocks, ReadUnlessLocked);
  InstallProtocol<DriveSecurityProtocol>(disk, gDrive);
  InstallProtocol(disk, kDriveSecurityArrivalGuid, nullptr);
}

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  auto arrival = Event::OnProtocol(efi::DiskInfoProtocol::kGuid, OnDisk, efi::Tpl::Notify);
  if (arrival) gDiskArrival = *std::move(arrival);
  return arrival.status();
}
