/*
 * Serves section reads from the map gFirmwareFiles and gives gImageHandle a loaded image whose
 * device is the volume. The map is searched at call time, so sections added after the start are
 * found as well.
 */
#include "tests/support/firmware/firmware_volume.h"

#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_database.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "tests/support/firmware/handles.h"
#include "tests/support/firmware/memory.h"

namespace fake {
namespace {

constexpr Guid kVolumeName = "1F1E1D1C-1B1A-4918-9716-151413121110"_guid;

Status ReadSection(efi::FirmwareVolume2Protocol*, const Guid* file, efi::SectionType type, size_t instance,
                   void** buffer, size_t* size, uint32_t*) {
  if (!gFirmwareFiles.contains(*file)) return Status::NotFound;
  for (const Section& section : gFirmwareFiles[*file]) {
    // The count falls just on sections of the wanted type, as a different type ends the test
    // early. With types A, B, A and instance 1, the second A is returned.
    if (section.type != type || instance-- > 0) continue;
    // A null buffer asks for a pool copy, which then belongs to the caller.
    if (*buffer) return CopyOut(section.data, size, *buffer);
    *size = section.data.size();
    *buffer = PoolCopy(section.data).release();
    return *buffer ? Status::Success : Status::OutOfResources;
  }
  return Status::NotFound;
}

}  // namespace

void StartFirmwareVolume() {
  static efi::FirmwareVolume2Protocol volume{.ReadSection = ReadSection};
  gVolumeHandle = AddDevice(DevicePath().With(efi::DevicePathKind::FirmwareVolume, BytesOf(kVolumeName)));
  InstallProtocol(gVolumeHandle, volume);

  static const DevicePath file = DevicePath().WithFirmwareFile(kDriverFile);
  // Takes gVolumeHandle as its device, so AddDevice has to run first.
  static efi::LoadedImageProtocol image{
      .system_table = gST, .device = gVolumeHandle, .file_path = file.get()};
  static Bytes strings = ReadGeneratedFile("strings.hii");
  InstallProtocol(gImageHandle, image);
  InstallProtocol(gImageHandle, efi::HiiPackageListHeader::kGuid, strings.data());
}

}  // namespace fake
