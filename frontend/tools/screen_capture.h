// F12: a picture of the screen, as a BMP file on a USB drive that the user picks. HotKeyScreenCapture is
// declared with the other hot keys (setup_hot_keys.h).
#pragma once

#include <memory>

#include "frontend/nodes/gui_node.h"
#include "platform/gfx/bitmap.h"
#include "platform/uefi/file.h"

namespace foyer {

// The screen as it was at the last F12.
inline gfx::Bitmap gScreenCopy;

// Puts the picture into the file from its start: the BMP headers, then the rows from the bottom of the
// screen up, 32 bits a pixel as the screen holds them. OutOfResources when the image cannot be made, an
// error when not every byte was written.
Status WriteScreenBmp(const File& file, const gfx::Bitmap& screen);

void BuildCapturePopup();
// Sends the popup behind the others.
void HideCapturePopup();
// Goes back to what was shown at F12, writing nothing.
void CloseCapturePopup();

}  // namespace foyer
