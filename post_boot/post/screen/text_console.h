// The POST screen in its text form: an optional picture with the drivers' messages below it.
#pragma once

namespace foyer {

// Whether the logo, and not the messages, is what POST shows.
bool IsLogoShown();

// Clears the logo off the screen for the rest of this boot.
void DropLogo();

// Sets the console up for POST messages, and shows those that have collected.
void InitTextConsole();

}  // namespace foyer
