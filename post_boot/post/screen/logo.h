// The handlers that draw the logo screen, in the order in which they run.
#pragma once

#include "platform/uefi/variable.h"

namespace foyer {

// The raw files of the logo and of the prompt that large screens show.
inline constexpr Guid kLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
inline constexpr Guid kLargePromptFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

// Draws the logo and the drivers' badges, publishes them for the operating system, and adds the prompt.
void DrawPostLogoAndPrompt();

// Erases the prompt on a board that wants none.
void DrawBoardItemBlank();

// On a screen so large that the prompt would be too small to read, a picture stands for it.
void DrawLargeScreenLogo();

// Erases that picture on a board that wants no prompt.
void DrawBoardItemPicture();

}  // namespace foyer
