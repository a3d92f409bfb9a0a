#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/font.h"

struct FT_FaceRec_;

namespace gfx {

// A TrueType font. For as long as it lives, it is also a fallback for the characters that other fonts lack.
class Typeface {
 public:
  // Null when the data is not a scalable font with a family name.
  static std::unique_ptr<Typeface> Create(std::vector<uint8_t> data);

  // The live typefaces, oldest first: the order in which they are tried as fallbacks.
  static std::span<Typeface* const> All();

  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
  ~Typeface();

  TypefaceId id() const { return id_; }
  bool HasGlyph(char32_t character) const;
  FT_FaceRec_* face() const { return face_; }

 private:
  explicit Typeface(std::vector<uint8_t> data);

  const std::vector<uint8_t> data_;
  const TypefaceId id_;
  FT_FaceRec_* face_ = nullptr;
};

}  // namespace gfx
