// From the arrival of the consoles to the POST screen.
#pragma once

#include "platform/uefi/status.h"

namespace foyer {

// Lays out the message area and looks for a request of the operating system's. Runs when the driver starts.
void PreparePostConsole();

// Has the POST screen set up as soon as there are a display, a console control and both text consoles.
Status RegisterConsoleProtocolNotifies();

// Checks the POST passwords, shows the logo or the messages, and starts polling the hot keys. Only the first
// call does anything.
void InitPostScreen();

}  // namespace foyer
