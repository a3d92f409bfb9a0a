#pragma once

#include "platform/uefi/protocols/form_browser.h"

namespace foyer {

// The Form Browser2 member through which another driver has its forms shown: the graphical setup runs on the
// form sets of `handles` alone. The form id and the screen area are not used. Refused, with a message, while
// setup runs. The task priority is left at the application level.
Status SendForm(efi::FormBrowser2Protocol* self, const HiiHandle* handles, size_t count, const Guid* form_set,
                efi::FormId form, const efi::ScreenDescriptor* area, efi::BrowserActionRequest* request);

}  // namespace foyer
