// The code chip: byte-wide CFI flash with the Intel command set, mapped just below 4 GiB.
#pragma once

#include "platform/base/bytes.h"

namespace board {

using namespace foyer;

inline constexpr size_t kFlashBlockSize = 4096;
extern const size_t kFlashChipSize;

// Makes the block at an offset hold `data`, unless it does already, and reads it back. Gives null, or the
// reason for a failure.
const char* WriteFlashBlock(size_t offset, ByteSpan data);

}  // namespace board
