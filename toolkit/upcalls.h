#pragma once

// Everything that the toolkit asks of the layers above it. The front end defines these.
namespace foyer {

class CallbackContext;

// Shows the Advanced frame again, at the node that it showed last, so that its texts follow the language.
void ReactivateAfterLanguageChange();

// The pointer driver has begun a new image: re-evaluates the element that reflects whether it is shown.
void OnPointerImageStarted();

// Activates the current page again after a message box, with the focus on an element of it if one is given.
void ReactivateCurrentPage(CallbackContext* focus);

}  // namespace foyer
