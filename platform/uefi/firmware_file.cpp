#include "platform/uefi/firmware_file.h"

#include "platform/uefi/protocol.h"

namespace foyer {

Result<PoolBuffer> ReadFvSection(efi::Handle volume, const Guid& file, efi::SectionType type,
                                 size_t instance) {
  auto* reader = HandleProtocol<efi::FirmwareVolume2Protocol>(volume);
  if (!reader) return Status::Unsupported;
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  const Status status = reader->ReadSection(reader, &file, type, instance, &data, &size, &authentication);
  if (IsError(status)) return status;
  return PoolBuffer(data, size);
}

Result<PoolBuffer> ReadFvRawFile(const Guid& file) {
  for (const efi::Handle volume : LocateHandles<efi::FirmwareVolume2Protocol>())
    if (auto section = ReadFvSection(volume, file, efi::SectionType::Raw)) return section;
  return Status::NotFound;
}

}  // namespace foyer
