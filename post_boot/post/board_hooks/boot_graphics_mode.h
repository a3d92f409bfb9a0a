#pragma once

namespace foyer {

// Sets the mode in which the logo is drawn and loaders start, and clears the screen: the monitor's preferred
// size, else one of its shape, else 1024 by 768. Where the monitor is known, only the scaled logo changes the
// mode.
void SelectBootGraphicsMode();

}  // namespace foyer
