// What the menus call a legacy boot device.
#pragma once

#include <optional>
#include <string>

#include "post_boot/boot/legacy/bbs_table.h"

namespace foyer {

// The device's own description, or else where it is attached and what it is; then its size. 50 characters at
// most. `index` lies within the table.
std::u16string DescribeLegacyDevice(const BbsTable& table, size_t index);

// Where it is attached, such as "Primary Master"; none when its path does not say.
std::optional<std::u16string> GetLegacyDeviceName(const BbsTable& table, size_t index);

}  // namespace foyer
