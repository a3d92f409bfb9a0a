#include "platform/uefi/services.h"

namespace foyer {

void BindServices(efi::Handle image, efi::SystemTable* system_table) {
  gImageHandle = image;
  gST = system_table;
  gBS = system_table->boot_services;
  gRT = system_table->runtime_services;
}

void* FindConfigurationTable(const Guid& guid) {
  for (const auto& entry : std::span(gST->configuration_tables, gST->configuration_table_count))
    if (entry.guid == guid) return entry.table;
  return nullptr;
}

uint32_t Crc32(ByteSpan bytes) {
  uint32_t crc = 0;
  if (!bytes.empty()) gBS->CalculateCrc32(bytes.data(), bytes.size(), &crc);
  return crc;
}

void UpdateTableCrc(efi::TableHeader& table) {
  table.crc32 = 0;
  table.crc32 = Crc32({reinterpret_cast<const uint8_t*>(&table), table.header_size});
}

}  // namespace foyer
