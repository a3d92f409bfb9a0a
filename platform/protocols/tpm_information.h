#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// What the board's TPM driver found out; the TPM page shows it.
struct TpmInformationProtocol {
  static constexpr Guid kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  uint8_t facts[24];  // Their meaning is agreed between the board's TPM driver and its forms.
  uint8_t supported_banks;
};

}  // namespace foyer
