// The way from the screen image to the text console.
#pragma once

#include "engine/text_ui/text_screen.h"
#include "platform/protocols/console_control.h"

namespace foyer {

// Sends the console what has changed in the dirty rows, with as few calls as it can: a serial line may be
// behind it.
void FlushScreenLines();

// Resets the console to the mode of the screen's size. Without such a mode the screen becomes 80 by 24.
Status SelectConsoleTextMode();

// Makes the screen's size and the console's agree: a smaller console shrinks the screen, a larger one is
// given the screen's mode. Also brings back a console whose graphics mode was changed behind its back.
void MatchConsoleToScreen();

// Shrinks the screen to a smaller console. Returns whether the console is larger than the screen.
bool ShrinkScreenToConsole();

// Notes the graphics resolution for which the console has laid out its cells.
void NoteConsoleResolution();

// Whether the graphics mode has changed since, so that the console would draw in the wrong place.
bool IsConsoleGeometryStale();

// Whether some of its cells would then even lie off the screen.
bool IsConsoleCutOff();

// The cursor stays until the next flush that sends anything.
void ShowConsoleCursor(CellPosition at);
void HideConsoleCursor();

// Tells the board's console control, if it has one, who owns the screen.
void SetScreenMode(ScreenMode mode);

}  // namespace foyer
