#include "platform/gfx/raster/pixel_rows.h"

#include <emmintrin.h>

#include <cstring>
#include <utility>

namespace gfx {
namespace {

// Four pixels in an SSE2 register.
using Quad = __m128i;
constexpr int kQuad = 4;

Quad Load(const Pixel* pixels) { return _mm_loadu_si128(reinterpret_cast<const Quad*>(pixels)); }
void Store(Pixel* pixels, Quad quad) { _mm_storeu_si128(reinterpret_cast<Quad*>(pixels), quad); }
Quad Repeat(uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); }

// Each 16-bit lane times its factor / 255, rounded. For a product of two bytes, t = product + 128 fits in
// 16 bits, and (t + (t >> 8)) >> 8 is (t * 257) >> 16: the high half of one multiplication.
Quad ScaleLanes(Quad lanes, Quad factors) {
  constexpr int16_t kDivideBy255 = 257;
  const Quad product = _mm_add_epi16(_mm_mullo_epi16(lanes, factors), _mm_set1_epi16(0x80));
  return _mm_mulhi_epu16(product, _mm_set1_epi16(kDivideBy255));
}

// FadePixel of four pixels; `alphas` holds each one's alpha in both of its 16-bit lanes. Channels are parted
// by masks and shifts, which an emulator runs natively, where it would call a helper for every shuffle.
Quad FadeQuad(Quad quad, Quad alphas) {
  const Quad blue_red = ScaleLanes(_mm_and_si128(quad, _mm_set1_epi16(0xFF)), alphas);
  const Quad green_alpha = ScaleLanes(_mm_srli_epi16(quad, 8), alphas);
  return _mm_or_si128(blue_red, _mm_slli_epi16(green_alpha, 8));
}

Quad BlendQuad(Quad top, Quad bottom) {
  const Quad remaining = _mm_xor_si128(_mm_srli_epi32(top, 24), Repeat(kOpaque));
  return _mm_add_epi32(top, FadeQuad(bottom, _mm_or_si128(remaining, _mm_slli_epi32(remaining, 16))));
}

// Sixteen coverages, widened to sixteen bits in two halves.
struct Coverages {
  Quad low;
  Quad high;

  static Coverages At(const uint8_t* bytes) {
    const Quad quad = _mm_loadu_si128(reinterpret_cast<const Quad*>(bytes));
    return {_mm_unpacklo_epi8(quad, _mm_setzero_si128()), _mm_unpackhi_epi8(quad, _mm_setzero_si128())};
  }
  void Store(uint8_t* bytes) const {
    _mm_storeu_si128(reinterpret_cast<Quad*>(bytes), _mm_packus_epi16(low, high));
  }
};
constexpr int kCoverages = 16;

// The alphas of four pixels, from four coverages, in the form that FadeQuad takes.
Quad SpreadCoverage(const uint8_t* coverage) {
  uint32_t bytes = 0;
  __builtin_memcpy(&bytes, coverage, sizeof bytes);
  const Quad words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), _mm_setzero_si128());
  return _mm_unpacklo_epi16(words, words);
}

// An opaque colour laid over four pixels by four coverages in the form that FadeQuad takes, as BlendQuad
// lays the colour faded by them: the colour by each coverage plus the pixel by the rest, channel by channel.
// `blue_red` and `green_alpha` hold the colour's channels in 16-bit lanes.
Quad CoverQuad(Quad blue_red, Quad green_alpha, Quad bottom, Quad coverages) {
  const Quad rest = _mm_xor_si128(coverages, _mm_set1_epi16(kOpaque));
  const Quad low = _mm_add_epi16(ScaleLanes(blue_red, coverages),
                                 ScaleLanes(_mm_and_si128(bottom, _mm_set1_epi16(0xFF)), rest));
  const Quad high =
      _mm_add_epi16(ScaleLanes(green_alpha, coverages), ScaleLanes(_mm_srli_epi16(bottom, 8), rest));
  return _mm_or_si128(low, _mm_slli_epi16(high, 8));
}

// CoverQuad of white: each channel of white by a coverage is that coverage itself, so only the pixel beneath
// is multiplied. The pixels come out the same.
Quad CoverQuadWithWhite(Quad bottom, Quad coverages) {
  const Quad rest = _mm_xor_si128(coverages, _mm_set1_epi16(kOpaque));
  const Quad low = _mm_add_epi16(coverages, ScaleLanes(_mm_and_si128(bottom, _mm_set1_epi16(0xFF)), rest));
  const Quad high = _mm_add_epi16(coverages, ScaleLanes(_mm_srli_epi16(bottom, 8), rest));
  return _mm_or_si128(low, _mm_slli_epi16(high, 8));
}

// Four coverages as four white pixels faded by them: each coverage in every channel, which is exactly what
// FadePixel gives of white.
Quad WhiteFadedBy(uint32_t coverages) {
  const Quad bytes = _mm_cvtsi32_si128(static_cast<int>(coverages));
  const Quad pairs = _mm_unpacklo_epi8(bytes, bytes);
  return _mm_unpacklo_epi16(pairs, pairs);
}

// (sum * weight + 0x8000) >> 16 of each 16-bit lane: the high half of the product, rounded by the low one.
Quad AverageLanes(Quad sums, Quad weight) {
  return _mm_add_epi16(_mm_mulhi_epu16(sums, weight), _mm_srli_epi16(_mm_mullo_epi16(sums, weight), 15));
}

uint8_t AverageOf(uint32_t sum, uint16_t weight) {
  return static_cast<uint8_t>((sum * weight + 0x8000) >> 16);
}

// Four pixels in two general registers, where they are cheap to test and to compare.
struct Words {
  uint64_t low = 0;
  uint64_t high = 0;

  static Words At(const Pixel* pixels) {
    Words words;
    __builtin_memcpy(&words.low, pixels, sizeof low);
    __builtin_memcpy(&words.high, pixels + kQuad / 2, sizeof high);
    return words;
  }

  bool IsTransparent() const { return (low | high) == 0; }
  bool IsOpaque() const {
    constexpr uint64_t kAlphas = uint64_t{kBlack} << 32 | kBlack;
    return (low & high & kAlphas) == kAlphas;
  }
  // Zero when the two are equal.
  uint64_t Difference(Words other) const { return (low ^ other.low) | (high ^ other.high); }
};

}  // namespace

void FillRow(Pixel* target, Pixel pixel, int count) {
  const Quad quad = Repeat(pixel);
  int i = 0;
  for (; i + 4 * kQuad <= count; i += 4 * kQuad) {
    Store(target + i, quad);
    Store(target + i + kQuad, quad);
    Store(target + i + 2 * kQuad, quad);
    Store(target + i + 3 * kQuad, quad);
  }
  for (; i + kQuad <= count; i += kQuad) Store(target + i, quad);
  for (; i < count; ++i) target[i] = pixel;
}

void CopyRow(Pixel* target, const Pixel* source, int count) {
  std::memcpy(target, source, static_cast<size_t>(count) * sizeof(Pixel));
}

bool MoveRow(Pixel* target, Pixel* source, int count) {
  const Quad clear = _mm_setzero_si128();
  Quad alphas = Repeat(kBlack);
  int i = 0;
  for (; i + kQuad <= count; i += kQuad) {
    const Quad quad = Load(source + i);
    alphas = _mm_and_si128(alphas, quad);
    Store(target + i, quad);
    Store(source + i, clear);
  }
  // All four lanes at once: the alpha bytes of every pixel ANDed together.
  const bool quads_opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, Repeat(kBlack))) == 0xFFFF;
  bool opaque = quads_opaque;
  for (; i < count; ++i) {
    opaque = opaque && AlphaOf(source[i]) == kOpaque;
    target[i] = std::exchange(source[i], kTransparent);
  }
  return opaque;
}

void BlendSolidRow(Pixel* target, Pixel pixel, int count) {
  if (AlphaOf(pixel) == kOpaque) return FillRow(target, pixel, count);
  if (pixel == kTransparent) return;
  const Quad quad = Repeat(pixel);
  const Quad remaining = _mm_set1_epi16(static_cast<int16_t>(kOpaque - AlphaOf(pixel)));
  // Most of a screen is flat colour, where each result is the same as the last.
  Words last_bottom;
  Quad result = quad;
  int i = 0;
  for (; i + kQuad <= count; i += kQuad) {
    if (const Words bottom = Words::At(target + i); bottom.Difference(last_bottom)) {
      last_bottom = bottom;
      result = _mm_add_epi32(quad, FadeQuad(Load(target + i), remaining));
    }
    Store(target + i, result);
  }
  for (; i < count; ++i) target[i] = BlendPixel(pixel, target[i]);
}

void BlendCoverageRows(Pixel* target, ptrdiff_t target_stride, Pixel pixel, const uint8_t* coverage,
                       ptrdiff_t coverage_stride, int width, int height) {
  constexpr uint32_t kFullCoverage = 0xFFFFFFFF;
  const Quad quad = Repeat(pixel);
  const bool opaque = AlphaOf(pixel) == kOpaque;
  // Most text is white, which needs no multiplying.
  const bool white = pixel == kWhite;
  const Quad blue_red = _mm_and_si128(quad, _mm_set1_epi16(0xFF));
  const Quad green_alpha = _mm_srli_epi16(quad, 8);
  for (int y = 0; y < height; ++y, target += target_stride, coverage += coverage_stride) {
    int i = 0;
    // Most text is in one opaque colour, and lands on a label's empty canvas or straight on its ground. The
    // last few pixels of a row are done with the quad that ends it, from their pixels as they were, so that
    // those it shares with the quad before come out the same again.
    const int last = opaque && width > kQuad && width % kQuad != 0 ? width - kQuad : -1;
    const Quad last_before = last >= 0 ? Load(target + last) : Quad{};
    const auto cover = [&](Quad bottom, const uint8_t* coverages) {
      return white ? CoverQuadWithWhite(bottom, SpreadCoverage(coverages))
                   : CoverQuad(blue_red, green_alpha, bottom, SpreadCoverage(coverages));
    };
    for (; opaque && i + kQuad <= width; i += kQuad) {
      uint32_t four = 0;
      __builtin_memcpy(&four, coverage + i, sizeof four);
      if (four == 0) continue;
      Store(target + i, four == kFullCoverage ? quad : cover(Load(target + i), coverage + i));
    }
    if (last >= 0) {
      Store(target + last, cover(last_before, coverage + last));
      continue;
    }
    for (; i + kQuad <= width; i += kQuad) {
      uint32_t four = 0;
      __builtin_memcpy(&four, coverage + i, sizeof four);
      if (four == 0) continue;  // as around a shape, or inside a shadow
      const Quad faded = four == kFullCoverage ? quad
                         : white               ? WhiteFadedBy(four)
                                               : FadeQuad(quad, SpreadCoverage(coverage + i));
      // Text mostly lands on a label's empty canvas, and the inside of a shape covers what it is laid on.
      const bool replaces = Words::At(target + i).IsTransparent() || (four == kFullCoverage && opaque);
      Store(target + i, replaces ? faded : BlendQuad(faded, Load(target + i)));
    }
    for (; i < width; ++i) {
      if (coverage[i] == 0) continue;
      constexpr Pixel kEveryChannel = 0x01010101;
      const Pixel faded = white ? coverage[i] * kEveryChannel : FadePixel(pixel, coverage[i]);
      target[i] = target[i] == kTransparent ? faded : BlendPixel(faded, target[i]);
    }
  }
}

void BlendRow(Pixel* target, const Pixel* source, int count, uint8_t alpha) {
  const Quad alphas = _mm_set1_epi16(alpha);
  int i = 0;
  // Plain fills are laid as fills rather than as bitmaps, so runs of one pixel are rare here, and looking
  // for them would cost more than it saves.
  for (; i + kQuad <= count; i += kQuad) {
    const Words top = Words::At(source + i);
    if (top.IsTransparent()) continue;
    if (alpha == kOpaque && top.IsOpaque()) {
      Store(target + i, Load(source + i));
      continue;
    }
    Store(target + i, BlendQuad(alpha == kOpaque ? Load(source + i) : FadeQuad(Load(source + i), alphas),
                                Load(target + i)));
  }
  for (; i < count; ++i) target[i] = BlendPixel(FadePixel(source[i], alpha), target[i]);
}

void FadeRow(Pixel* pixels, const uint8_t* coverage, int count) {
  for (int i = 0; i < count; ++i) pixels[i] = FadePixel(pixels[i], coverage[i]);
}

void AverageCoverageRow(uint8_t* target, const uint8_t* first, ptrdiff_t step, int taps, uint16_t weight,
                        int count) {
  const Quad weights = _mm_set1_epi16(static_cast<int16_t>(weight));
  const auto average_sixteen = [&](int i) {
    Coverages sums{_mm_setzero_si128(), _mm_setzero_si128()};
    for (int tap = 0; tap < taps; ++tap) {
      const Coverages values = Coverages::At(first + tap * step + i);
      sums = {_mm_add_epi16(sums.low, values.low), _mm_add_epi16(sums.high, values.high)};
    }
    Coverages{AverageLanes(sums.low, weights), AverageLanes(sums.high, weights)}.Store(target + i);
  };
  if (count < kCoverages) {
    for (int i = 0; i < count; ++i) {
      uint32_t sum = 0;
      for (int tap = 0; tap < taps; ++tap) sum += first[tap * step + i];
      target[i] = AverageOf(sum, weight);
    }
    return;
  }
  for (int i = 0; i + kCoverages <= count; i += kCoverages) average_sixteen(i);
  // The last sixteen again, which only writes the same values twice.
  if (count % kCoverages != 0) average_sixteen(count - kCoverages);
}

void ScaleCoverageRow(uint8_t* target, const uint8_t* factors, bool complement, int count) {
  const Quad flip = complement ? _mm_set1_epi16(kOpaque) : _mm_setzero_si128();
  int i = 0;
  for (; i + kCoverages <= count; i += kCoverages) {
    const Coverages values = Coverages::At(target + i);
    const Coverages scales = Coverages::At(factors + i);
    Coverages{ScaleLanes(values.low, _mm_xor_si128(scales.low, flip)),
              ScaleLanes(values.high, _mm_xor_si128(scales.high, flip))}
        .Store(target + i);
  }
  for (; i < count; ++i) target[i] = MultiplyAlpha(target[i], complement ? kOpaque - factors[i] : factors[i]);
}

void MixRows(Pixel* target, const Pixel* from, const Pixel* to, uint8_t weight, int count) {
  const Quad to_weight = _mm_set1_epi16(weight);
  const Quad from_weight = _mm_set1_epi16(static_cast<int16_t>(0x100 - weight));
  const Quad low_bytes = _mm_set1_epi16(0xFF);
  const auto weigh = [&](Quad a, Quad b) {
    return _mm_add_epi16(_mm_mullo_epi16(a, from_weight), _mm_mullo_epi16(b, to_weight));
  };
  int i = 0;
  for (; i + kQuad <= count; i += kQuad) {
    Quad quad = Load(from + i);
    if (Words::At(from + i).Difference(Words::At(to + i))) {
      const Quad other = Load(to + i);
      const Quad blue_red = weigh(_mm_and_si128(quad, low_bytes), _mm_and_si128(other, low_bytes));
      const Quad green_alpha = weigh(_mm_srli_epi16(quad, 8), _mm_srli_epi16(other, 8));
      quad = _mm_or_si128(_mm_srli_epi16(blue_red, 8), _mm_andnot_si128(low_bytes, green_alpha));
    }
    Store(target + i, quad);
  }
  for (; i < count; ++i) target[i] = MixPixels(from[i], to[i], weight);
}

}  // namespace gfx
