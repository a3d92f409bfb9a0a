#pragma once

#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/unicode_collation.h"

namespace foyer {

// The second version of the protocol, else the first; null when there is neither.
inline efi::UnicodeCollationProtocol* LocateUnicodeCollation() {
  using Collation = efi::UnicodeCollationProtocol;
  auto* collation = LocateProtocol<Collation>();
  return collation ? collation : static_cast<Collation*>(LocateProtocol(Collation::kFirstVersionGuid));
}

}  // namespace foyer
