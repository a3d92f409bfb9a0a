#pragma once

#include <array>
#include <optional>

#include "platform/base/bytes.h"
#include "platform/uefi/result.h"

namespace foyer::jpeg {

inline constexpr uint8_t kMarkerPrefix = 0xFF;

enum class Marker : uint8_t {
  Stuffing = 0x00,
  BaselineFrame = 0xC0,
  HuffmanTables = 0xC4,
  FirstRestart = 0xD0,
  LastRestart = 0xD7,
  StartOfImage = 0xD8,
  EndOfImage = 0xD9,
  StartOfScan = 0xDA,
  QuantizationTables = 0xDB,
  RestartInterval = 0xDD,
  FirstApplication = 0xE0,
  Fill = 0xFF,
};

constexpr bool IsRestart(Marker marker) {
  return marker >= Marker::FirstRestart && marker <= Marker::LastRestart;
}

inline constexpr size_t kBlockSide = 8;
inline constexpr size_t kBlockSize = kBlockSide * kBlockSide;
inline constexpr size_t kMaxCodeLength = 16;

// Codes are assigned in rising order, so their counts describe them fully.
struct HuffmanTable {
  ByteSpan counts;  // of the codes of each length, from 1 bit to kMaxCodeLength
  ByteSpan symbols;
};

struct ComponentTables {
  ByteSpan quantization;  // in zigzag order
  HuffmanTable dc;
  HuffmanTable ac;
};

// All that precedes the picture's coded data. The spans point into the file.
struct Headers {
  uint16_t width = 0;
  uint16_t height = 0;
  bool subsampled = false;        // 4:2:0 rather than 4:4:4
  uint16_t restart_interval = 0;  // in coding units; 0 for none
  ComponentTables luma;
  ComponentTables chroma;
  ByteSpan scan;  // the rest of the file
};

// Unsupported, with the reason in the log, for a file that cannot be decoded. The first refuses unknown
// segments; the second skips them, but needs a JFIF segment and refuses a restart interval. Both refuse a
// file whose components use other tables than 0 for luma and 1 for chroma.
Result<Headers> ParseJpegMarkers(ByteSpan file);
Result<Headers> ParseJfifMarkers(ByteSpan file);

}  // namespace foyer::jpeg
