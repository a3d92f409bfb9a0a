#pragma once

#include <cstdint>

#include "platform/protocols/pointer_driver.h"
#include "platform/uefi/status.h"

// A board's pointer driver may have an image of its own, such as a keyboard to click on. It never touches the
// screen: what it draws lands in a sprite above the page, and it sees the pointer only inside that image.
namespace foyer {

class CMouseCursorSprite;

// The image was switched on for the page, or for an edit box.
inline bool gPointerImageShown = false;
inline bool gPointerImageForEdit = false;

// Connects the driver and creates the sprite, once. Fails when there is no driver, or no desktop.
Status InitMouseSupport();
// Hides and stops the driver, takes back what it was given, and forgets it.
void ShutDownMouseSupport();

void ShowMouseCursor();
// Shows the image when the driver has it hidden, and the other way round.
Status ToggleMouseCursor();
// Shows the image, in the given mode, for an edit box that was clicked. Without a driver, nothing happens.
void StartMouseCursorForEdit(PointerDriverMode mode);
// Hides the image when it was shown for an edit box, and returns the driver to its normal mode.
void StopMouseCursor();

// Whether a point is the driver's to handle. The driver can read the pointer only while the last one was.
bool MouseCursorAreaContains(int x, int y);
// True during a press on the sprite, which is not a click away from an edit box.
bool MouseCursorHoldsEdit();

// Null before InitMouseSupport.
CMouseCursorSprite* GetMouseCursorSprite();

}  // namespace foyer
