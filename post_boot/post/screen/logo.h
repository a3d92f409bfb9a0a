// The handlers that draw the logo screen, in the order in which they run.
#pragma once

namespace foyer {

// Draws the logo and the drivers' badges, publishes them for the operating system, and adds the prompt.
void DrawPostLogoAndPrompt();

// Erases the prompt on a board that wants none.
void DrawBoardItemBlank();

// On a screen so large that the prompt would be too small to read, a picture stands for it.
void DrawLargeScreenLogo();

// Erases that picture on a board that wants no prompt.
void DrawBoardItemPicture();

}  // namespace foyer
