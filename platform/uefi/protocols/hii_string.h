#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct HiiStringProtocol {
  static constexpr Guid kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;
  using Self = HiiStringProtocol;

  Status (*NewString)(Self*, HiiHandle, StringId* id, const char* language, const char16_t* language_name,
                      const char16_t* text, const void* font);
  // `size` counts bytes, with the terminator.
  Status (*GetString)(Self*, const char* language, HiiHandle, StringId, char16_t* text, size_t* size,
                      void** font);
  Status (*SetString)(Self*, HiiHandle, StringId, const char* language, const char16_t* text,
                      const void* font);
  // The codes are separated by semicolons.
  Status (*GetLanguages)(Self*, HiiHandle, char* languages, size_t* size);
  void* GetSecondaryLanguages;
};

}  // namespace efi
