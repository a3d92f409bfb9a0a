#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct AcpiTableHeader {
  char signature[4];
  uint32_t length;
  uint8_t revision;
  uint8_t checksum;  // Makes the table's bytes add up to zero.
  char oem_id[6];
  char oem_table_id[8];
  uint32_t oem_revision;
  char creator_id[4];
  uint32_t creator_revision;
};
static_assert(sizeof(AcpiTableHeader) == 36);

// "BGRT": tells the operating system which logo is on the screen.
struct BootGraphicsResourceTable {
  AcpiTableHeader header;
  uint16_t version;
  uint8_t status;  // 0 for not displayed.
  uint8_t image_type;
  uint64_t image_address;
  uint32_t image_x;
  uint32_t image_y;
};
static_assert(sizeof(BootGraphicsResourceTable) == 56);

struct AcpiTableProtocol {
  static constexpr Guid kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;
  using Self = AcpiTableProtocol;

  // Installs a copy.
  Status (*InstallAcpiTable)(Self*, const void* table, size_t size, size_t* key);
  Status (*UninstallAcpiTable)(Self*, size_t key);
};

}  // namespace efi
