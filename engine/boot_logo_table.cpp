#include "engine/boot_logo_table.h"

#include <numeric>
#include <utility>

#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

void UpdateChecksum(efi::BootGraphicsResourceTable& table) {
  table.header.checksum = 0;
  const ByteSpan bytes = BytesOf(table);
  table.header.checksum = static_cast<uint8_t>(-std::accumulate(bytes.begin(), bytes.end(), 0));
}

// The protocol from which the kept table was withdrawn; null when it could not be.
efi::AcpiTableProtocol* WithdrawTable() {
  auto* acpi = LocateProtocol<efi::AcpiTableProtocol>();
  if (!acpi || IsError(acpi->UninstallAcpiTable(acpi, gBootLogoTableKey))) return nullptr;
  gBootLogoTableKey = 0;
  return acpi;
}

}  // namespace

Status InstallBootLogoTable(efi::BootGraphicsResourceTable table) {
  auto* acpi = LocateProtocol<efi::AcpiTableProtocol>();
  if (!acpi) return Status::NotFound;
  UpdateChecksum(table);
  PoolPtr<uint8_t> copy = PoolCopy(BytesOf(table));
  if (!copy) return Status::OutOfResources;
  UninstallBootLogoTable();
  const Status status = acpi->InstallAcpiTable(acpi, &table, sizeof(table), &gBootLogoTableKey);
  if (!IsError(status)) gBootLogoTable = reinterpret_cast<efi::BootGraphicsResourceTable*>(copy.release());
  return status;
}

void InvalidateBootLogoTable() {
  if (!gBootLogoTable) return;
  gBootLogoTable->status = 0;
  UpdateChecksum(*gBootLogoTable);
  if (efi::AcpiTableProtocol* acpi = WithdrawTable())
    acpi->InstallAcpiTable(acpi, gBootLogoTable, sizeof(*gBootLogoTable), &gBootLogoTableKey);
}

void UninstallBootLogoTable() {
  if (!gBootLogoTable || !WithdrawTable()) return;
  FreePool(reinterpret_cast<const void*>(gBootLogoTable->image_address));
  FreePool(std::exchange(gBootLogoTable, nullptr));
}

}  // namespace foyer
