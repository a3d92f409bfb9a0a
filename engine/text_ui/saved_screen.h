#pragma once

#include <memory>

#include "engine/text_ui/text_screen.h"

namespace foyer {

using SavedScreen = std::unique_ptr<TextScreenBuffer>;

// Returns a copy of the screen image.
SavedScreen SaveScreen();

// Puts a copy back and sends every cell of it to the console. Does nothing without a copy.
void RestoreScreen(SavedScreen saved);

}  // namespace foyer
