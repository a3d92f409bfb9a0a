#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// The board's hash service. Without it no Secure Boot certificate is recognised as a known one.
struct DigestProtocol {
  static constexpr Guid kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;
  static constexpr Guid kSha256 = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

  // The digest of `count` blocks, taken one after the other.
  Status (*Hash)(DigestProtocol*, const Guid* algorithm, size_t count, const uint8_t* const* blocks,
                 const size_t* sizes, uint8_t* digest);
};

}  // namespace foyer
