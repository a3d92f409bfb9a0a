/*
 * Opens fonts from memory with FreeType and keeps a global list of the accepted ones. Create adds
 * a typeface to the list only after checking its face, and the destructor takes it out again. Both
 * purge the glyph cache when the list changes.
 */
#include "platform/gfx/typeface.h"

#include "platform/gfx/raster/freetype.h"

namespace gfx {
namespace {

uint32_t gLastTypefaceId = 0;

// Never destroyed, so that a typeface may outlive any other global.
std::vector<Typeface*>& LiveTypefaces() {
  static auto* const typefaces = new std::vector<Typeface*>;
  return *typefaces;
}

}  // namespace

std::unique_ptr<Typeface> Typeface::Create(std::vector<uint8_t> data) {
  std::unique_ptr<Typeface> typeface(new Typeface(std::move(data)));
  const FT_Face face = typeface->face_;
  if (!face || !FT_IS_SCALABLE(face) || !face->family_name || face->units_per_EM == 0) return nullptr;
  LiveTypefaces().push_back(typeface.get());
  PurgeGlyphCache();  // it may have characters that were missing so far
  return typeface;
}

// The span looks into the list itself, so creating or destroying a typeface can invalidate it.
std::span<Typeface* const> Typeface::All() { return LiveTypefaces(); }

Typeface::Typeface(std::vector<uint8_t> data) : data_(std::move(data)), id_(TypefaceId{++gLastTypefaceId}) {
  // FreeType does not copy the data, so data_ has to stay in place until FT_Done_Face. It does, as
  // members are destroyed after the destructor's body.
  if (FT_New_Memory_Face(FreeTypeLibrary(), data_.data(), static_cast<FT_Long>(data_.size()), 0, &face_) !=
      FT_Err_Ok) {
    face_ = nullptr;
  }
}

Typeface::~Typeface() {
  // A typeface that Create refused was not in the list, and so causes no purge.
  if (std::erase(LiveTypefaces(), this) > 0) PurgeGlyphCache();
  if (face_) FT_Done_Face(face_);
}

bool Typeface::HasGlyph(char32_t character) const { return FT_Get_Char_Index(face_, character) != 0; }

}  // namespace gfx
