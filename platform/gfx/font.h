#pragma once

#include <cstdint>
#include <string_view>

namespace gfx {

// A distance in 1/65536 of a pixel.
using Fixed = int32_t;
inline constexpr int kFixedShift = 16;
constexpr Fixed ToFixed(int pixels) { return pixels * (1 << kFixedShift); }
// Rounds down.
constexpr int FixedToPixels(int64_t distance) { return static_cast<int>(distance >> kFixedShift); }

// Names a loaded Typeface. It is never reused, and is safe to keep after the typeface has gone.
enum class TypefaceId : uint32_t { Default = 0 };

// Whole pixels, none of them negative.
struct FontMetrics {
  int ascent = 0;   // above the baseline
  int descent = 0;  // below the baseline
  int leading = 0;  // between one line's descent and the next one's ascent
};

// A typeface at a size: a small value, made wherever it is needed.
//
// The oldest loaded typeface stands in for one that is not loaded, and a character that the typeface lacks
// comes from the oldest that has it. Control characters take no room and draw nothing. With no typeface at
// all, every measure is 0.
struct Font {
  TypefaceId typeface = TypefaceId::Default;
  int size = 12;  // the height of the em square, in pixels

  FontMetrics Metrics() const;
  // How far `character` moves the pen, including its kerning against the one before it (0 for none).
  Fixed Advance(char32_t character, char32_t previous = 0) const;
  // The sum of the advances, rounded down to pixels.
  int Measure(std::u16string_view text) const;

  constexpr bool operator==(const Font&) const = default;
};

// Removes the first character from a text that is not empty, and returns it. A surrogate pair is one
// character.
constexpr char32_t TakeCharacter(std::u16string_view& text) {
  constexpr char32_t kHighSurrogate = 0xD800;
  constexpr char32_t kLowSurrogate = 0xDC00;
  constexpr int kPayloadBits = 10;
  constexpr char32_t kPayload = (1 << kPayloadBits) - 1;
  constexpr char32_t kFirstSupplementary = 0x10000;

  const char32_t first = text.front();
  text.remove_prefix(1);
  if ((first & ~kPayload) != kHighSurrogate || text.empty() || (text.front() & ~kPayload) != kLowSurrogate) {
    return first;
  }
  const char32_t second = text.front();
  text.remove_prefix(1);
  return kFirstSupplementary + ((first & kPayload) << kPayloadBits | (second & kPayload));
}

// Frees every cached glyph. They are rendered again when next needed.
void PurgeGlyphCache();

}  // namespace gfx
