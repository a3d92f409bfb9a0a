// The firmware's service tables, as this image was handed them.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/system_table.h"

// Every driver and application defines this. The runtime calls it once the globals below are set and the
// global constructors have run.
efi::Status ImageMain(efi::Handle image, efi::SystemTable* system_table);

namespace foyer {

inline efi::Handle gImageHandle;
inline efi::SystemTable* gST;
inline efi::BootServices* gBS;
inline efi::RuntimeServices* gRT;

void BindServices(efi::Handle image, efi::SystemTable* system_table);

// Null when the system table lists no such table.
void* FindConfigurationTable(const Guid& guid);

uint32_t Crc32(ByteSpan bytes);

// Gives a changed system or service table the checksum of its new contents.
void UpdateTableCrc(efi::TableHeader& table);

}  // namespace foyer
