// The POST services' message boxes on the text console.
#pragma once

#include "platform/protocols/post_services.h"

namespace foyer {

// Leaves the screen as it found it.
MessageBoxFunction PostMessageBoxText;

// Without buttons and end keys, any key ends the box.
MessageBoxExFunction PostDisplayMessageBoxText;

}  // namespace foyer
