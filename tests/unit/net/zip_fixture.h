// Zip archives as the update server keeps them, which a test may then spoil.
#pragma once

#include <optional>
#include <string>

#include "platform/base/bytes.h"

namespace foyer {

struct Member {
  std::string name = "FIRMWARE.CAP";
  Bytes data = Bytes(5000, 0x5A);
  // What the local header claims, when not the truth.
  std::optional<uint32_t> crc;
  std::optional<uint32_t> size;
  std::optional<uint32_t> compressed_size;
};

// A local header and the data, as the first record of an archive, and what follows them.
Bytes Archive(const Member& member);

}  // namespace foyer
