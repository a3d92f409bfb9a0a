#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class StatusCodeType : uint32_t {
  Progress = 1,
  Error = 2,
  Debug = 3,
  MinorError = 0x40000000 | Error,
  MajorError = 0x80000000 | Error,
};

struct StatusCodeData {
  uint16_t header_size;
  uint16_t size;  // Of what follows the header.
  Guid type;
};
static_assert(sizeof(StatusCodeData) == 20);

// A text that goes with a status code.
struct StatusCodeString {
  static constexpr Guid kGuid = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
  enum class Encoding : uint32_t { Ascii, Unicode, Token };

  StatusCodeData header{sizeof(StatusCodeData), sizeof(StatusCodeString) - sizeof(StatusCodeData), kGuid};
  Encoding encoding = Encoding::Ascii;
  const char* text = nullptr;
  uint64_t token = 0;
};
static_assert(sizeof(StatusCodeString) == 40);

struct StatusCodeProtocol {
  static constexpr Guid kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  Status (*ReportStatusCode)(StatusCodeType, uint32_t value, uint32_t instance, const Guid* caller,
                             const StatusCodeData*);
};

}  // namespace efi
