#pragma once

// Everything that the toolkit asks of the layers above it. The front end defines these.
namespace foyer {

class CallbackContext;

// Activates the current page again after a message box, with the focus on an element of it if one is given.
void ReactivateCurrentPage(CallbackContext* focus);

}  // namespace foyer
