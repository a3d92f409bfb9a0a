#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/gfx/font.h"
#include "platform/gfx/raster/freetype.h"
#include "platform/gfx/raster/mask.h"

namespace gfx {

class Typeface;
struct LaidLine;

// One character of one font.
struct Glyph {
  // The positions within a pixel at which a glyph can begin.
  static constexpr int kPhases = 4;

  const Typeface* typeface = nullptr;  // null for a character that draws nothing
  uint32_t index = 0;
  Fixed advance = 0;
  std::array<std::optional<Mask>, kPhases> masks;

  // The kerning against glyphs that followed this one lately, where it is at hand while the text is laid
  // out: a table of all pairs is too large to stay in the processor's cache between frames.
  struct Follower {
    uint32_t index_after = 0;  // the following glyph's index + 1; 0 for none
    Fixed kerning = 0;
  };
  static constexpr size_t kFollowers = 8;
  mutable std::array<Follower, kFollowers> followers{};
};

// The glyphs of one font, each measured and rendered the first time that it is needed.
class GlyphCache {
 public:
  // Null without a typeface or a usable size. The result, and its glyphs, are good until the next call.
  static GlyphCache* For(const Font& font);
  // Changes, never to 0, whenever the glyphs of every cache are freed.
  static uint32_t Generation();

  GlyphCache(const Typeface& typeface, int size);

  int size() const { return size_; }
  const FontMetrics& metrics() const { return metrics_; }

  Glyph& Find(char32_t character);
  Fixed Kerning(const Glyph& left, const Glyph& right) const;

  // The glyph's coverage around its origin, moved right by `phase`.
  const Mask& Render(Glyph& glyph, int phase) const;
  // Null when the glyph draws nothing. Good until another glyph is loaded.
  FT_Outline* LoadOutline(const Glyph& glyph) const;

  // A line of text laid out in the font lately, which canvases keep by a hash of its text and phase; null
  // until one is kept there. Past `most` lines, they all start afresh.
  std::shared_ptr<LaidLine>& KeptLine(uint64_t key, size_t most);
  // Counts the bytes of a line kept towards the budget of all caches, as long as the line is kept.
  void CountKeptLine(size_t bytes);

 private:
  // Latin and Cyrillic are found by index.
  static constexpr char32_t kIndexedCharacters = 0x460;

  // The kerning of pairs last asked for, as the font's table would give it, which is slow to search. A
  // pair is its two glyph indices, which the font's tables hold in 16 bits each.
  struct KerningPair {
    const Typeface* typeface = nullptr;
    uint32_t pair = 0;
    Fixed kerning = 0;
  };
  // Room for the pairs of a screenful of text in several sizes, with few that share a place.
  static constexpr int kKeptPairBits = 11;
  static constexpr size_t kKeptPairs = size_t{1} << kKeptPairBits;

  Glyph Measure(char32_t character) const;
  // From the table of pairs, or else the font's.
  Fixed KeptKerning(const Glyph& left, const Glyph& right) const;
  Fixed LookUpKerning(const Glyph& left, const Glyph& right) const;
  // From a typeface's design units to pixels.
  Fixed Scale(const Typeface& typeface, int64_t units) const;

  const Typeface& typeface_;
  int size_;
  FontMetrics metrics_;
  std::map<char32_t, Glyph> glyphs_;
  std::array<Glyph*, kIndexedCharacters> index_{};
  mutable std::array<KerningPair, kKeptPairs> kerning_{};
  std::unordered_map<uint64_t, std::shared_ptr<LaidLine>> lines_;
  size_t line_bytes_ = 0;
};

}  // namespace gfx
