#pragma once

#include <array>
#include <cstdint>

namespace gfx {

// 0xAARRGGBB, as a designer writes it: the channels are not multiplied by the alpha.
using Color = uint32_t;

// 0xAARRGGBB as bitmaps store it, with the channels multiplied by the alpha. An opaque pixel equals its
// colour, and has the layout of the Graphics Output protocol's pixels.
using Pixel = uint32_t;

inline constexpr uint8_t kOpaque = 0xFF;
inline constexpr Color kTransparent = 0x00000000;
inline constexpr Color kBlack = 0xFF000000;
inline constexpr Color kWhite = 0xFFFFFFFF;

constexpr uint8_t AlphaOf(Color color) { return static_cast<uint8_t>(color >> 24); }
constexpr uint8_t RedOf(Color color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t GreenOf(Color color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueOf(Color color) { return static_cast<uint8_t>(color); }

// Each argument is 0 to 255.
constexpr Color Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}
constexpr Color Rgb(uint32_t red, uint32_t green, uint32_t blue) { return Argb(kOpaque, red, green, blue); }
constexpr Color WithAlpha(Color color, uint8_t alpha) { return (color & ~kBlack) | uint32_t{alpha} << 24; }

// a * b / 255, rounded.
constexpr uint8_t MultiplyAlpha(uint8_t a, uint8_t b) {
  const uint32_t product = uint32_t{a} * b + 0x80;
  return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

// All four channels times alpha / 255, rounded. They are spread over one 64-bit word and multiplied at once.
constexpr Pixel FadePixel(Pixel pixel, uint8_t alpha) {
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FF;
  constexpr uint64_t kHalves = 0x0080008000800080;
  uint64_t lanes = ((pixel | uint64_t{pixel} << 24) & kLanes) * alpha + kHalves;
  lanes = ((lanes + ((lanes >> 8) & kLanes)) >> 8) & kLanes;
  return static_cast<Pixel>(lanes | lanes >> 24);
}

constexpr Pixel Premultiply(Color color) { return FadePixel(color | kBlack, AlphaOf(color)); }

constexpr Color Unpremultiply(Pixel pixel) {
  const uint32_t alpha = AlphaOf(pixel);
  if (alpha == 0 || alpha == kOpaque) return pixel;
  const auto restore = [alpha](uint32_t channel) {
    return channel >= alpha ? kOpaque : (channel * kOpaque + alpha / 2) / alpha;
  };
  return Argb(alpha, restore(RedOf(pixel)), restore(GreenOf(pixel)), restore(BlueOf(pixel)));
}

// `top` laid over `bottom`.
constexpr Pixel BlendPixel(Pixel top, Pixel bottom) {
  return top + FadePixel(bottom, kOpaque - AlphaOf(top));
}

// Four rows, giving red, green, blue and alpha. Each holds the weights of the old red, green, blue and alpha,
// then an offset on the scale of 0 to 255.
using ColorMatrix = std::array<float, 20>;

}  // namespace gfx
