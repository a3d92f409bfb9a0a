/*
 * Keeps one GlyphCache per typeface and pixel size, and fills it on demand: Find measures a
 * character, Render turns its outline into a coverage mask, and Kerning goes through two small
 * tables before it asks FreeType. All caches share one byte count, which For checks before it
 * hands out a cache. Going over the budget frees everything at once, so whoever keeps glyphs
 * across calls to For can tell from Generation that they are gone.
 */
#include "platform/gfx/raster/glyph_cache.h"

#include <freetype/tttables.h>

#include "platform/gfx/typeface.h"

namespace gfx {
namespace {

constexpr int kMaxFontSize = 1024;
// Past this many bytes the whole cache starts afresh.
constexpr size_t kCacheBudget = 4 << 20;

struct Caches {
  std::map<std::pair<TypefaceId, int>, GlyphCache> by_font;
  size_t byte_size = 0;
  Font last_font;
  GlyphCache* last = nullptr;
};

// Never destroyed, as typefaces purge it from their destructors.
Caches& AllCaches() {
  static Caches* const caches = new Caches;
  return *caches;
}

// Controls, zero-width marks, and the marks by which firmware strings switch between narrow and wide glyphs.
bool IsInvisible(char32_t c) {
  return c < u' ' || (c >= u'\x7F' && c <= u'\x9F') || (c >= u'\u200B' && c <= u'\u200F') || c == u'\uFEFF' ||
         (c >= u'\uFFF0' && c <= u'\uFFF2');
}

// Blending in the screen's own scale makes partly covered pixels too dark, and so thins light text on a dark
// ground. This lifts the middle of the range.
uint8_t Strengthen(uint8_t coverage) {
  // Both ends stay put and 128 becomes 160. The sum cannot pass 255, as the added part is at most
  // half of what is left.
  return static_cast<uint8_t>(coverage + MultiplyAlpha(coverage, kOpaque - coverage) / 2);
}

// The vertical scale, close to `scale`, at which small letters are a whole number of pixels high. It makes
// their tops as sharp as the baseline, without distorting them as full hinting does.
FT_Fixed FitSmallLetters(FT_Face face, FT_Fixed scale) {
  constexpr int kSmallestFitted = 5;
  // In 1/64 pixel this is 24, so a height of 343 (5 pixels and 23/64) goes down to 320, while 344
  // goes up to 384.
  constexpr int kRoundUpFrom = kSubpixels * 3 / 8;
  const auto* const table = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const FT_Long height = table ? FT_MulFix(table->sxHeight, scale) : 0;
  // Also catches a font without the table or with a zero height, which would otherwise be the
  // divisor below.
  if (height < kSmallestFitted * kSubpixels) return scale;
  return FT_MulDiv(scale, (height + kSubpixels - kRoundUpFrom) & -kSubpixels, height);
}

// Held outside Caches, because a purge resets that whole struct and the count must carry on.
uint32_t& CurrentGeneration() {
  static uint32_t generation = 1;
  return generation;
}

}  // namespace

void PurgeGlyphCache() {
  // This clears `last` as well, or For could return a cache that has been freed.
  AllCaches() = {};
  uint32_t& generation = CurrentGeneration();
  generation = generation == UINT32_MAX ? 1 : generation + 1;
}

uint32_t GlyphCache::Generation() { return CurrentGeneration(); }

GlyphCache* GlyphCache::For(const Font& font) {
  Caches& caches = AllCaches();
  // Must come before any lookup, since it would free the entry about to be returned. The budget is
  // tested only here, so rendering may overshoot it but never frees a glyph in use.
  if (caches.byte_size > kCacheBudget) PurgeGlyphCache();
  if (caches.last && caches.last_font == font) return caches.last;

  const std::span<Typeface* const> all = Typeface::All();
  if (all.empty() || font.size <= 0 || font.size > kMaxFontSize) return nullptr;
  const auto wanted = std::ranges::find(all, font.typeface, &Typeface::id);
  const Typeface& typeface = wanted != all.end() ? **wanted : *all.front();
  const auto [entry, added] = caches.by_font.try_emplace({typeface.id(), font.size}, typeface, font.size);
  if (added) caches.byte_size += sizeof(GlyphCache);
  caches.last_font = font;
  return caches.last = &entry->second;
}

GlyphCache::GlyphCache(const Typeface& typeface, int size) : typeface_(typeface), size_(size) {
  const auto pixels = [&](int units) {
    // Adding half a pixel before rounding down gives the nearest pixel.
    return std::max(0, FixedToPixels(int64_t{Scale(typeface, units)} + ToFixed(1) / 2));
  };
  const FT_Face face = typeface.face();
  // FreeType's descender is negative below the baseline. With ascender 800, descender -200 and
  // height 1100, the leading is 100 units.
  metrics_ = {.ascent = pixels(face->ascender),
              .descent = pixels(-face->descender),
              .leading = pixels(face->height - face->ascender + face->descender)};
}

Glyph& GlyphCache::Find(char32_t character) {
  const bool indexed = character < kIndexedCharacters;
  if (indexed && index_[character]) return *index_[character];
  const auto [entry, added] = glyphs_.try_emplace(character);
  if (added) {
    entry->second = Measure(character);
    AllCaches().byte_size += sizeof(Glyph);
  }
  // Map entries do not move when others are added, so this pointer lasts as long as the cache's
  // glyphs.
  if (indexed) index_[character] = &entry->second;
  return entry->second;
}

std::shared_ptr<LaidLine>& GlyphCache::KeptLine(uint64_t key, size_t most) {
  if (lines_.size() >= most) {
    // The lines' bytes must leave the shared count along with the lines; `line_bytes_` remembers
    // how many CountKeptLine added.
    AllCaches().byte_size -= line_bytes_;
    line_bytes_ = 0;
    lines_.clear();
  }
  return lines_[key];
}

void GlyphCache::CountKeptLine(size_t bytes) {
  line_bytes_ += bytes;
  AllCaches().byte_size += bytes;
}

Glyph GlyphCache::Measure(char32_t character) const {
  Glyph glyph;
  // The null typeface left here is what makes Kerning return 0 and LoadOutline return null.
  if (IsInvisible(character)) return glyph;

  // When no typeface has the character, the font's own missing-glyph box shows that something is there.
  glyph.typeface = &typeface_;
  if (!typeface_.HasGlyph(character)) {
    const std::span<Typeface* const> all = Typeface::All();
    const auto fallback =
        std::ranges::find_if(all, [=](const Typeface* t) { return t->HasGlyph(character); });
    if (fallback != all.end()) glyph.typeface = *fallback;
  }
  glyph.index = FT_Get_Char_Index(glyph.typeface->face(), character);
  FT_Fixed units = 0;
  if (FT_Get_Advance(glyph.typeface->face(), glyph.index, FT_LOAD_NO_SCALE, &units) == FT_Err_Ok) {
    // Scaled by the glyph's own typeface, as a fallback may have a different number of units per
    // em.
    glyph.advance = Scale(*glyph.typeface, units);
  }
  return glyph;
}

Fixed GlyphCache::Kerning(const Glyph& left, const Glyph& right) const {
  // Glyph indices mean something only within one typeface.
  if (!left.typeface || left.typeface != right.typeface) return 0;
  // Indices 3 and 11 share place 3, and the later one replaces the earlier. Storing the index plus
  // 1 keeps an unused place from matching glyph 0.
  Glyph::Follower& follower = left.followers[right.index % Glyph::kFollowers];
  if (follower.index_after == right.index + 1) return follower.kerning;
  follower = {right.index + 1, KeptKerning(left, right)};
  return follower.kerning;
}

Fixed GlyphCache::KeptKerning(const Glyph& left, const Glyph& right) const {
  constexpr uint32_t kIndexBits = 16;
  // Larger indices would run into each other in the packed pair, so they bypass the table.
  if ((left.index | right.index) >> kIndexBits != 0) return LookUpKerning(left, right);
  const uint32_t pair = left.index << kIndexBits | right.index;
  // Fibonacci hashing: the top bits of the product spread neighbouring pairs over the whole table.
  constexpr uint32_t kGoldenRatio = 0x9E3779B1;
  KerningPair& kept = kerning_[(pair * kGoldenRatio) >> (32 - kKeptPairBits)];
  // The typeface is compared too, since fallback glyphs share this table. An unused place has a
  // null typeface and so never matches, even for pair 0.
  if (kept.typeface != left.typeface || kept.pair != pair)
    kept = {left.typeface, pair, LookUpKerning(left, right)};
  return kept.kerning;
}

Fixed GlyphCache::LookUpKerning(const Glyph& left, const Glyph& right) const {
  FT_Vector units{};
  FT_Get_Kerning(left.typeface->face(), left.index, right.index, FT_KERNING_UNSCALED, &units);
  return units.x == 0 ? 0 : Scale(*left.typeface, units.x);
}

const Mask& GlyphCache::Render(Glyph& glyph, int phase) const {
  std::optional<Mask>& mask = glyph.masks[static_cast<size_t>(phase)];
  if (mask) return *mask;
  // Stored before anything can fail, so a glyph that draws nothing is not loaded again.
  mask.emplace();
  FT_Outline* const outline = LoadOutline(glyph);
  if (!outline) return *mask;

  // Phases 1, 2 and 3 shift the outline by 16, 32 and 48 subpixels, that is by quarters of a
  // pixel.
  FT_Outline_Translate(outline, phase * kSubpixels / Glyph::kPhases, 0);
  FT_BBox box;
  FT_Outline_Get_CBox(outline, &box);
  const auto pixels = [this](FT_Pos position) {
    // A damaged font must not ask for a huge mask.
    return static_cast<int>(std::clamp<FT_Pos>(position >> kSubpixelShift, -2 * size_, 2 * size_));
  };
  // FreeType's y grows upwards, so top and bottom are negated. The box rounds outwards: x from -10
  // to 130 gives -1 to 3, and y from -5 to 100 gives top -2 and bottom 1.
  const Rect bounds{pixels(box.xMin), -pixels(box.yMax + kSubpixels - 1), pixels(box.xMax + kSubpixels - 1),
                    -pixels(box.yMin)};
  if (bounds.empty()) return *mask;

  mask.emplace(bounds);
  FT_Bitmap target{};
  target.rows = static_cast<unsigned>(bounds.height());
  target.width = static_cast<unsigned>(bounds.width());
  target.pitch = bounds.width();
  target.buffer = mask->at(bounds.left, bounds.top);
  target.num_grays = kOpaque + 1;
  target.pixel_mode = FT_PIXEL_MODE_GRAY;
  // Puts the lower left corner of the bounds at (0, 0), where FreeType expects the bitmap's
  // corner.
  FT_Outline_Translate(outline, -bounds.left * kSubpixels, bounds.bottom * kSubpixels);
  FT_Outline_Get_Bitmap(FreeTypeLibrary(), outline, &target);
  for (uint8_t& coverage : std::span(target.buffer, mask->byte_size())) coverage = Strengthen(coverage);
  AllCaches().byte_size += mask->byte_size();
  return *mask;
}

FT_Outline* GlyphCache::LoadOutline(const Glyph& glyph) const {
  if (!glyph.typeface) return nullptr;
  const FT_Face face = glyph.typeface->face();
  if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_SCALE) != FT_Err_Ok ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) {
    return nullptr;
  }
  // A 16.16 factor from design units to 1/64 pixel: size 16 with 2048 units per em gives 0.5. The
  // outline was loaded unscaled, so the face needs no size set.
  const FT_Fixed scale = FT_DivFix(size_ * kSubpixels, face->units_per_EM);
  const FT_Matrix matrix{.xx = scale, .xy = 0, .yx = 0, .yy = FitSmallLetters(face, scale)};
  FT_Outline_Transform(&face->glyph->outline, &matrix);
  return &face->glyph->outline;
}

Fixed GlyphCache::Scale(const Typeface& typeface, int64_t units) const {
  constexpr int64_t kLimit = ToFixed(4 * kMaxFontSize);
  // At size 16 with 2048 units per em, 1024 units make 8 pixels. The product needs 64 bits, and
  // the clamp to 4096 pixels keeps the cast within Fixed.
  return static_cast<Fixed>(
      std::clamp(units * ToFixed(size_) / typeface.face()->units_per_EM, -kLimit, kLimit));
}

}  // namespace gfx
