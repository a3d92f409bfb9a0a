#pragma once

#include "platform/protocols/post_services.h"

namespace foyer {

// The POST services' menu on the text console. NotReady until the POST flow has started; Unsupported when no
// item can be chosen.
MenuFunction PostMenuText;

}  // namespace foyer
