// Tells boot options of the same name apart by the drive that each lives on.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/device_path.h"

namespace foyer {

// Renames every option whose path begins with a hard-drive node. For the first entry into setup.
void DecorateBootOptionNames();

// "Linux (SATA6G_2: Model)" and the like; none when the partition or its disk cannot be found.
std::optional<std::u16string> DecorateHardDriveOptionName(const DevicePath& path, std::u16string_view name);

}  // namespace foyer
