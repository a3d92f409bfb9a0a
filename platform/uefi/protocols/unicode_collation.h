#pragma once

#include "platform/uefi/types.h"

namespace efi {

// Both versions have this table; only the form of the language codes differs.
struct UnicodeCollationProtocol {
  static constexpr Guid kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  static constexpr Guid kFirstVersionGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;
  using Self = UnicodeCollationProtocol;

  intptr_t (*StriColl)(Self*, const char16_t* first, const char16_t* second);
  bool (*MetaiMatch)(Self*, const char16_t* text, const char16_t* pattern);
  void (*StrLwr)(Self*, char16_t* text);
  void (*StrUpr)(Self*, char16_t* text);
  void* FatToStr;
  void* StrToFat;
  const char* supported_languages;
};

}  // namespace efi
