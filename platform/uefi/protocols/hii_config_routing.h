#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct HiiConfigRoutingProtocol {
  static constexpr Guid kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;
  using Self = HiiConfigRoutingProtocol;

  Status (*ExtractConfig)(Self*, const char16_t* request, const char16_t** progress, char16_t** results);
  void* ExportConfig;
  Status (*RouteConfig)(Self*, const char16_t* configuration, const char16_t** progress);
  Status (*BlockToConfig)(Self*, const char16_t* request, const uint8_t* block, size_t size,
                          char16_t** configuration, const char16_t** progress);
  Status (*ConfigToBlock)(Self*, const char16_t* configuration, uint8_t* block, size_t* size,
                          const char16_t** progress);
  void* GetAltConfig;
};

}  // namespace efi
