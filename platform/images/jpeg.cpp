#include "platform/images/jpeg.h"

#include "platform/base/byte_reader.h"
#include "platform/images/jpeg_headers.h"
#include "platform/images/new_picture.h"
#include "platform/images/refusal.h"

namespace foyer {
namespace jpeg {
namespace {

// Coefficients, then samples: luma from 0 to 255, chroma centred on 0.
using Block = std::array<int32_t, kBlockSize>;

// Where in a block each coefficient of the coded sequence belongs.
constexpr std::array<uint8_t, kBlockSize> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The factors below are in units of 1 / (1 << kFactorShift).
constexpr int kFactorShift = 14;

constexpr int64_t RoundedShift(int64_t value, int shift) {
  return (value + (int64_t{1} << (shift - 1))) >> shift;
}

constexpr int64_t Times(int64_t value, int factor) { return RoundedShift(value * factor, kFactorShift); }

// The transform works on coefficients with this many bits of fraction, so that its products round to a
// fraction of a level rather than to whole ones. Each of its two passes leaves its results twice too large.
constexpr int kFractionBits = 12;
constexpr int kPassesGain = 2;
constexpr int kSampleMax = 0xFF;
constexpr int kLevelShift = 128;

// The inverse cosine transform of eight values that lie `stride` apart.
void Idct8(int32_t* values, size_t stride) {
  // kSecantN is 1 / (2 cos(N pi / 16)).
  constexpr int kSecant1 = 8352;
  constexpr int kSecant2 = 8867;
  constexpr int kSecant3 = 9852;
  constexpr int kSecant4 = 11585;
  constexpr int kSecant5 = 14745;
  constexpr int kSecant6 = 21407;
  constexpr int kSecant7 = 41990;
  const auto x = [=](size_t i) -> int64_t { return values[i * stride]; };

  const int64_t a0 = Times(x(0), kSecant4);
  const int64_t a4 = Times(x(4), kSecant4);
  const int64_t m = Times(x(2) + x(6), kSecant4);
  const int64_t p = Times(x(2) + m, kSecant2);
  const int64_t s = Times(x(2) - m, kSecant6);
  const int64_t even[] = {a0 + a4 + p, a0 - a4 + s, a0 - a4 - s, a0 + a4 - p};

  const int64_t n = Times(x(1) + x(3) + x(5) + x(7), kSecant4);
  const int64_t m35 = Times(x(3) + x(5), kSecant4);
  const int64_t q0 = Times(x(1) + x(3) + n, kSecant2);
  const int64_t q1 = Times(x(1) + x(3) - n, kSecant6);
  const int64_t u = x(1) + m35;
  const int64_t v = x(1) - m35;
  const int64_t odd[] = {Times(u + q0, kSecant1), Times(v + q1, kSecant3), Times(v - q1, kSecant5),
                         Times(u - q0, kSecant7)};

  for (size_t i = 0; i < std::size(even); ++i) {
    values[i * stride] = static_cast<int32_t>(even[i] + odd[i]);
    values[(kBlockSide - 1 - i) * stride] = static_cast<int32_t>(even[i] - odd[i]);
  }
}

// From coefficients in natural order to samples, each rounded and kept to the range of 8 bits.
void InverseTransform(Block& block, bool luma) {
  for (int32_t& value : block) value <<= kFractionBits;
  for (size_t row = 0; row < kBlockSide; ++row) Idct8(&block[row * kBlockSide], 1);
  for (size_t column = 0; column < kBlockSide; ++column) Idct8(&block[column], kBlockSide);
  for (int32_t& value : block) {
    const int64_t sample = RoundedShift(value, kFractionBits + kPassesGain) + kLevelShift;
    value = static_cast<int32_t>(std::clamp<int64_t>(sample, 0, kSampleMax)) - (luma ? 0 : kLevelShift);
  }
}

// The conversion of JFIF (ITU-T T.871); chroma is centred on 0.
gfx::Pixel YCbCrToRgb(int32_t y, int32_t cb, int32_t cr) {
  constexpr int kCrToRed = 22970;    // 1.402
  constexpr int kCbToGreen = 5638;   // 0.344136
  constexpr int kCrToGreen = 11700;  // 0.714136
  constexpr int kCbToBlue = 29032;   // 1.772
  const auto channel = [y](int64_t offset) {
    return static_cast<uint32_t>(std::clamp<int64_t>(y + RoundedShift(offset, kFactorShift), 0, kSampleMax));
  };
  return gfx::Rgb(channel(int64_t{cr} * kCrToRed),
                  channel(-int64_t{cb} * kCbToGreen - int64_t{cr} * kCrToGreen),
                  channel(int64_t{cb} * kCbToBlue));
}

// The coded data as a stream of bits. Once it has failed it gives only zeros.
class BitReader {
 public:
  explicit BitReader(ByteSpan scan) : in_(scan) {}

  bool ok() const { return in_.ok(); }

  uint8_t ReadSymbol(const HuffmanTable& table) {
    size_t offset = 0;  // of the code from the first one of its length
    size_t first_symbol = 0;
    for (const uint8_t count : table.counts) {
      offset = offset << 1 | ReadBit();
      if (offset < count) return table.symbols[first_symbol + offset];
      offset -= count;
      first_symbol += count;
    }
    in_.Fail();
    return 0;
  }

  // The signed number that follows a symbol, whose low four bits give its length.
  int ReadValue(uint8_t symbol) {
    const int size = symbol & 0x0F;
    int value = 0;
    for (int i = 0; i < size; ++i) value = value << 1 | ReadBit();
    return size > 0 && value < 1 << (size - 1) ? value - ((1 << size) - 1) : value;
  }

  // Steps over a restart marker, if that is what follows the current byte.
  bool TakeRestartMarker() {
    ByteReader ahead = in_;
    if (ahead.U8() != kMarkerPrefix || !IsRestart(Marker{ahead.U8()})) return false;
    in_ = ahead;
    bits_left_ = 0;
    return true;
  }

 private:
  uint8_t ReadBit() {
    if (bits_left_ == 0) {
      byte_ = ReadByte();
      bits_left_ = 8;
    }
    return byte_ >> --bits_left_ & 1;
  }

  uint8_t ReadByte() {
    const uint8_t byte = in_.U8();
    if (byte != kMarkerPrefix) return byte;
    const auto marker = Marker{in_.U8()};
    if (marker == Marker::Stuffing) return byte;
    if (marker == Marker::EndOfImage) in_.Fail();
    return in_.U8();  // a stray marker is stepped over
  }

  ByteReader in_;
  uint8_t byte_ = 0;
  int bits_left_ = 0;
};

class ScanDecoder {
 public:
  explicit ScanDecoder(const Headers& headers)
      : headers_(headers), bits_(headers.scan), blocks_across_(headers.subsampled ? 2 : 1) {}

  // False when the data is damaged, or ends before the picture does.
  bool Decode(std::span<gfx::Pixel> pixels) {
    const size_t unit_side = blocks_across_ * kBlockSide;
    size_t units = 0;
    for (size_t top = 0; top < headers_.height; top += unit_side) {
      for (size_t left = 0; left < headers_.width; left += unit_side) {
        DecodeUnit();
        if (!bits_.ok()) return false;
        StoreUnit(left, top, pixels);
        const bool restart_due = headers_.restart_interval != 0 && ++units % headers_.restart_interval == 0;
        if (restart_due && bits_.TakeRestartMarker()) predictors_ = {};
      }
    }
    return true;
  }

 private:
  struct Predictors {
    int16_t y = 0;
    int16_t cb = 0;
    int16_t cr = 0;
  };

  // A coding unit is one or four blocks of luma, and one of each chroma that covers them all.
  void DecodeUnit() {
    for (size_t i = 0; i < blocks_across_ * blocks_across_; ++i) {
      luma_[i] = DecodeBlock(headers_.luma, predictors_.y, /*luma=*/true);
    }
    cb_ = DecodeBlock(headers_.chroma, predictors_.cb, /*luma=*/false);
    cr_ = DecodeBlock(headers_.chroma, predictors_.cr, /*luma=*/false);
  }

  Block DecodeBlock(const ComponentTables& tables, int16_t& predictor, bool luma) {
    constexpr uint8_t kEndOfBlock = 0;
    Block block{};
    predictor = static_cast<int16_t>(predictor + bits_.ReadValue(bits_.ReadSymbol(tables.dc)));
    block[0] = predictor * tables.quantization[0];
    for (size_t k = 1; k < kBlockSize; ++k) {
      const uint8_t symbol = bits_.ReadSymbol(tables.ac);
      if (symbol == kEndOfBlock) break;
      const int value = bits_.ReadValue(symbol);
      k += symbol >> 4;  // a run of zeros
      if (k < kBlockSize) block[kZigzag[k]] = value * tables.quantization[k];
    }
    InverseTransform(block, luma);
    return block;
  }

  void StoreUnit(size_t left, size_t top, std::span<gfx::Pixel> pixels) const {
    const size_t width = std::min(blocks_across_ * kBlockSide, headers_.width - left);
    const size_t height = std::min(blocks_across_ * kBlockSide, headers_.height - top);
    const int chroma_shift = headers_.subsampled ? 1 : 0;
    for (size_t y = 0; y < height; ++y) {
      for (size_t x = 0; x < width; ++x) {
        const Block& luma = luma_[y / kBlockSide * blocks_across_ + x / kBlockSide];
        const size_t chroma = (y >> chroma_shift) * kBlockSide + (x >> chroma_shift);
        pixels[(top + y) * headers_.width + left + x] =
            YCbCrToRgb(luma[y % kBlockSide * kBlockSide + x % kBlockSide], cb_[chroma], cr_[chroma]);
      }
    }
  }

  const Headers& headers_;
  BitReader bits_;
  size_t blocks_across_;
  Predictors predictors_;
  std::array<Block, 4> luma_{};
  Block cb_{};
  Block cr_{};
};

Result<gfx::Bitmap> Decode(const Result<Headers>& headers) {
  // A block takes two bits at the very least, so a few bytes cannot claim a huge picture.
  constexpr size_t kMaxPixelsPerByte = 4 * kBlockSize;
  if (!headers) return headers.status();
  if (const Status status = CheckPictureSize(headers->width, headers->height); IsError(status)) return status;
  if (size_t{headers->width} * headers->height > headers->scan.size() * kMaxPixelsPerByte) {
    return Damaged("JPEG", "its coded data are too short for %u by %u pixels", headers->width,
                   headers->height);
  }
  auto picture = NewPicture(headers->width, headers->height);
  if (!picture) return picture;
  if (!ScanDecoder(*headers).Decode(picture->EditPixels())) {
    return Damaged("JPEG", "its coded data are damaged, or end before the picture does");
  }
  picture->MarkOpaque();
  return picture;
}

}  // namespace
}  // namespace jpeg

Result<gfx::Bitmap> ConvertJpegToBlt32(ByteSpan file) { return jpeg::Decode(jpeg::ParseJpegMarkers(file)); }

Result<gfx::Bitmap> DecodeJfifImage(ByteSpan file) { return jpeg::Decode(jpeg::ParseJfifMarkers(file)); }

}  // namespace foyer
