// The board's settings in NVRAM, and as configuration strings.
#pragma once

#include "board/forms/stores.h"
#include "platform/uefi/protocols/hii_config_access.h"

namespace board {

// Publishes the default images, and gives each store its defaults where it is missing or too short.
void ProvideSettings();

const Store* FindStore(const VariableName& variable);

// Two members of the driver's Config Access protocol.
Status ExtractConfig(efi::HiiConfigAccessProtocol*, const char16_t* request, const char16_t** progress,
                     char16_t** results);
Status RouteConfig(efi::HiiConfigAccessProtocol*, const char16_t* configuration, const char16_t** progress);

}  // namespace board
