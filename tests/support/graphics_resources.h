// Fonts and pictures for host tests, and a way to look at what a test drew.
#pragma once

#include <string>

#include "platform/gfx/bitmap.h"

namespace fake {

// Puts the fonts and pictures of the real image into the firmware volume, and installs the board's image
// provider. It does not load the fonts: that is LoadSetupFonts.
void InstallFontsAndPictures();

// A copy of what Graphics Output shows.
gfx::Bitmap CaptureScreen();

// False when the file cannot be written.
bool SavePng(const gfx::Bitmap& bitmap, const std::string& path);
inline bool SaveScreenPng(const std::string& path) { return SavePng(CaptureScreen(), path); }

}  // namespace fake
