// The contents of a Secure Boot key database.
#pragma once

#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/result.h"
#include "platform/uefi/types.h"

namespace foyer {

inline constexpr Guid kX509SignatureType = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
inline constexpr Guid kRsa2048SignatureType = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;

// One list, which borrows from its database.
struct SignatureList {
  size_t offset = 0;  // In the database.
  size_t size = 0;
  Guid type{};
  size_t signature_count = 0;
  ByteSpan first_signature;  // Without its owner.
};

// SecurityViolation for a database that is empty, too large, or holds a list that is malformed or of an
// unknown type. A list that is cut short at the end is left out, unless it is the only one.
Result<std::vector<SignatureList>> ParseSignatureLists(ByteSpan database);

// The number of signatures in such a database.
Result<size_t> ValidateSignatureLists(ByteSpan database);

}  // namespace foyer
