#include "post_boot/boot/legacy/bbs_table.h"

#include "platform/uefi/protocol.h"

namespace foyer {

efi::LegacyBiosProtocol* LocateLegacyBios() {
  static efi::LegacyBiosProtocol* bios = nullptr;
  if (!bios) bios = LocateProtocol<efi::LegacyBiosProtocol>();
  return bios;
}

std::optional<DevicePath> BbsTable::PathOf(size_t index) const {
  const efi::BbsEntry* entry = Find(index);
  if (!entry || !entry->handle) return std::nullopt;
  return DevicePath::OfHandle(entry->handle);
}

Result<BbsTable> GetBbsTable() {
  efi::LegacyBiosProtocol* bios = LocateLegacyBios();
  if (!bios) return Status::NotFound;
  uint16_t channel_count = 0;
  uint16_t entry_count = 0;
  efi::HddInfo* channels = nullptr;
  efi::BbsEntry* entries = nullptr;
  const Status status = bios->GetBbsInfo(bios, &channel_count, &channels, &entry_count, &entries);
  if (IsError(status)) return status;
  if (!entries) return Status::NotFound;
  return BbsTable{{entries, entry_count}, {channels, channels ? channel_count : size_t{0}}};
}

}  // namespace foyer
