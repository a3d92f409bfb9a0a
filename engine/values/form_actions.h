// What a driver may ask for from its callback. The actions on a form also cover every page that it links to.
#pragma once

#include "engine/model/records.h"
#include "platform/uefi/protocols/hii_config_access.h"

namespace foyer {

// Stores the pages' questions and leaves every other change unsaved. A failure is shown and returned.
Status SavePageValues(PageNumber page);

// Gives the pages' questions their stored values again.
void DiscardPageValues(PageNumber page);

// Carries out a request on the page that is shown.
void BrowserActionRequest(efi::BrowserActionRequest request);

}  // namespace foyer
