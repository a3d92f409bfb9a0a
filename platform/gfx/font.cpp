/*
 * Measures text through the font's GlyphCache, which supplies metrics, advances and kerning; every
 * measure falls back to zero when For returns null.
 */
#include "platform/gfx/font.h"

#include "platform/gfx/raster/glyph_cache.h"

namespace gfx {

FontMetrics Font::Metrics() const {
  const GlyphCache* const glyphs = GlyphCache::For(*this);
  return glyphs ? glyphs->metrics() : FontMetrics{};
}

Fixed Font::Advance(char32_t character, char32_t previous) const {
  GlyphCache* const glyphs = GlyphCache::For(*this);
  if (!glyphs) return 0;
  const Glyph& glyph = glyphs->Find(character);
  return glyph.advance + glyphs->Kerning(glyphs->Find(previous), glyph);
}

int Font::Measure(std::u16string_view text) const {
  GlyphCache* const glyphs = GlyphCache::For(*this);
  if (!glyphs) return 0;
  // Summed in 64 bits and rounded once at the end, so fractions add up: two advances of half a
  // pixel give 1, not 0.
  int64_t width = 0;
  for (const Glyph* previous = nullptr; !text.empty();) {
    const Glyph& glyph = glyphs->Find(TakeCharacter(text));
    width += glyph.advance + (previous ? glyphs->Kerning(*previous, glyph) : 0);
    previous = &glyph;
  }
  return FixedToPixels(width);
}

}  // namespace gfx
