#pragma once

#include "platform/protocols/post_services.h"

namespace foyer {

// The POST services' text box on the text console. Unsupported when it does not fit the screen.
TextBoxFunction PostTextBoxText;

}  // namespace foyer
