#pragma once

#include "platform/uefi/protocols/hii_config_access.h"

namespace efi {

struct ScreenDescriptor {
  size_t left_column;
  size_t right_column;
  size_t top_row;
  size_t bottom_row;
};

struct FormBrowser2Protocol {
  static constexpr Guid kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;
  using Self = FormBrowser2Protocol;

  Status (*SendForm)(Self*, const HiiHandle* handles, size_t count, const Guid* form_set, FormId,
                     const ScreenDescriptor*, BrowserActionRequest* request);
  Status (*BrowserCallback)(Self*, size_t* size, char16_t* data, bool retrieve, const Guid* variable_guid,
                            const char16_t* variable_name);
};

}  // namespace efi
