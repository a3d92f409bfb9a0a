// The format of a Key#### variable.
#pragma once

#include <optional>

#include "platform/base/byte_reader.h"
#include "platform/protocols/post_services.h"

namespace foyer {

struct BootHotKeyEntry {
  // The keys of a combination are merged into one, as the keyboard reports them in one record.
  PostKey key;
  uint16_t boot_option = 0;
  uint32_t boot_option_crc = 0;
};

// None when the bytes end before the keys that they announce.
std::optional<BootHotKeyEntry> ParseKeyOption(ByteReader in);

}  // namespace foyer
