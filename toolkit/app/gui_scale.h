#pragma once

namespace foyer {

// Screens are designed for this size and stretched to the real one.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

// The size of the screen, and its ratio to the design size. Opening the desktop sets all four.
inline int gScreenWidth = 0;
inline int gScreenHeight = 0;
inline float gGuiScaleX = 1;
inline float gGuiScaleY = 1;

// A designed length in pixels of the screen, truncated.
inline int ScaleX(int length) { return static_cast<int>(static_cast<float>(length) * gGuiScaleX); }
inline int ScaleY(int length) { return static_cast<int>(static_cast<float>(length) * gGuiScaleY); }

}  // namespace foyer
