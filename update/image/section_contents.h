// Opens the two kinds of section that hold further sections.
#pragma once

#include "platform/uefi/pool.h"

namespace foyer {

// No section may claim to unpack to more.
inline constexpr size_t kMaxSectionContents = 64 * 1024 * 1024;

// The contents of a compression section, given what follows its common header.
Result<PoolBuffer> DecompressSection(ByteSpan body);

// The contents of a GUID-defined section, through the platform's extraction protocol. Only the GUIDs of known
// extraction protocols are accepted: the file must not choose what gets called.
Result<PoolBuffer> ExtractGuidedSection(ByteSpan section, ByteSpan body);

}  // namespace foyer
