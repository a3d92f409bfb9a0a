// The screen as a loader finds it, and as Foyer takes it back.
#pragma once

#include "platform/uefi/variable.h"

namespace foyer {

// The shell protocol, whose arrival tells that the shell has started.
inline constexpr Guid kShellGuid = "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid;

// Sizes the text screen to 100 by 31 cells, or to the console when that is smaller.
void UseFullTextScreen();

void HideTextCursor();

// Gives a screen that shows graphics back to the text console.
void LeaveGraphicsScreen();

// Returns to the resolution of the POST screen, which the boot-logo table describes, unless the text console
// does not fit into it.
void RestorePostResolution();

// Until it is stopped, or a shell starts: a shell expects a blank text screen with a cursor.
void WatchShellStart();
void StopWatchingShell();

// Clears whatever the loader left; the next flush sends the whole text screen.
void ResetConsoleAfterFailedLoader();

// Leaves a blank console without a cursor.
void ClearTextConsole();

}  // namespace foyer
