// The POST screen in its text form: an optional picture with the drivers' messages below it.
#pragma once

#include "platform/uefi/variable.h"

namespace foyer {

// The raw file of the picture that POST draws on its text screen when graphics are there.
inline constexpr Guid kTextScreenPictureFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;

// Whether the logo, and not the messages, is what POST shows.
bool IsLogoShown();

// Clears the logo off the screen for the rest of this boot.
void DropLogo();

// Sets the console up for POST messages, and shows those that have collected.
void InitTextConsole();

}  // namespace foyer
