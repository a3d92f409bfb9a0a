#pragma once

#include "platform/uefi/protocols/form_browser.h"

namespace foyer {

// The Form Browser2 member through which a driver that the engine is calling reads or changes the working
// value of one of its buffer stores. Unsupported at any other time.
Status BrowserCallback(efi::FormBrowser2Protocol* self, size_t* size, char16_t* data, bool retrieve,
                       const Guid* variable_guid, const char16_t* variable_name);

}  // namespace foyer
