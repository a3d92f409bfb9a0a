#pragma once

#include <string_view>

#include "platform/protocols/post_services.h"

namespace foyer {

// Shows a box without buttons, in place of the one shown before, and returns at once. Unless `seconds` is 0,
// the event that closes the box is stored through `timer`, and stays valid until it has fired.
Status ShowInfoBox(std::u16string_view title, std::u16string_view message, size_t seconds,
                   efi::Event* timer = nullptr);

InfoBoxFunction PostInfoBoxText;

}  // namespace foyer
