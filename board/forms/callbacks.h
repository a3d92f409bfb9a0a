#pragma once

#include "platform/uefi/protocols/hii_config_access.h"

namespace board {

// The third member of the driver's Config Access protocol: what the rows with the callback flag do.
efi::Status Callback(efi::HiiConfigAccessProtocol*, efi::BrowserAction action, efi::QuestionId question,
                     efi::IfrType, efi::IfrTypeValue* value, efi::BrowserActionRequest* request);

}  // namespace board
