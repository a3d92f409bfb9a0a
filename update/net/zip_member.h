// The first member of a zip archive, as the update server packs a firmware image.
#pragma once

#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/pool.h"

namespace foyer {

// More than any flash chip holds; a member that claims more is refused before anything is allocated.
inline constexpr uint32_t kMaxMemberSize = 32 * 1024 * 1024;

struct ZipMember {
  std::u16string name;  // A base name: the folders in front of it are dropped.
  PoolBuffer data;
};

// The name of a member as it may be written to a drive's root: what follows its last folder separator, when
// that is printable ASCII and not a dot or two. None otherwise.
std::optional<std::u16string> MemberBaseName(ByteSpan stored_name);

// Inflates the first member, taken as raw DEFLATE, and checks its size and CRC against its local header.
// CompromisedData for a header or data that does not hold together, CrcError for a CRC that differs,
// BadBufferSize for a member that is too large, OutOfResources.
Result<ZipMember> UnzipFirstMember(ByteSpan archive);

}  // namespace foyer
