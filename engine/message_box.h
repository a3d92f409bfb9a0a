#pragma once

#include <string>

#include "platform/uefi/status.h"

namespace foyer {

// Shows a message with an Ok button and waits. It goes through the POST services, so it is graphical while
// setup runs. NotFound before they are installed.
Status ShowNotice(const std::u16string& title, const std::u16string& text);

}  // namespace foyer
