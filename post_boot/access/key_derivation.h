#pragma once

#include <array>

#include "platform/base/bytes.h"

namespace foyer {

using Sha256Digest = std::array<uint8_t, 32>;

// The first block of PBKDF2-HMAC-SHA-256 (RFC 8018). Nothing derived from the password stays on the stack.
Sha256Digest DeriveKey(ByteSpan password, ByteSpan salt, uint32_t rounds);

// Bytes for a salt: from the platform's random-number source when it has one, and in any case from the clocks
// and counters that make each call differ from every other.
Sha256Digest GatherRandomBytes();

}  // namespace foyer
