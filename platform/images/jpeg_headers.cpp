#include "platform/images/jpeg_headers.h"

#include <numeric>

#include "platform/base/byte_reader.h"
#include "platform/base/flags.h"
#include "platform/images/refusal.h"

namespace foyer::jpeg {
namespace {

constexpr uint8_t kSampleBits = 8;
constexpr uint8_t kComponentCount = 3;
constexpr uint8_t kSampledOnce = 0x11;
constexpr uint8_t kSampledTwoByTwo = 0x22;
constexpr uint8_t kSampledTwoByOne = 0x21;
constexpr int kQuantizationTableCount = 2;
constexpr int kHuffmanTableCount = 4;
constexpr uint8_t kLumaTable = 0;
constexpr uint8_t kChromaTable = 1;
constexpr uint8_t kAcClass = 0x10;
constexpr char kJfifIdentifier[] = "JFIF";
constexpr Marker kProgressiveFrame{0xC2};
constexpr Marker kLastFrame{0xCF};
constexpr Marker kArithmeticTables{0xCC};

enum class Dialect { Jpeg, Jfif };

// The tables that a component's samples were coded with. Ours are fixed: 0 for luma and 1 for chroma.
constexpr uint8_t FixedTableOf(size_t component) { return component == 0 ? kLumaTable : kChromaTable; }

constexpr uint8_t High(uint8_t byte) { return byte >> 4; }
constexpr uint8_t Low(uint8_t byte) { return byte & 0x0F; }

Status Damaged(std::string_view fault) { return foyer::Damaged("JPEG", fault); }

class Parser {
 public:
  explicit Parser(Dialect dialect) : dialect_(dialect) {}

  Result<Headers> Parse(ByteReader in) {
    if (in.U8() != kMarkerPrefix || Marker{in.U8()} != Marker::StartOfImage) {
      return Damaged("it does not begin with a start-of-image marker");
    }
    while (in.U8() == kMarkerPrefix) {
      auto marker = Marker{in.U8()};
      while (marker == Marker::Fill) marker = Marker{in.U8()};
      if (marker == Marker::StartOfImage) continue;
      if (marker == Marker::Stuffing && dialect_ == Dialect::Jfif) continue;
      if (marker == Marker::EndOfImage) break;

      // The length counts itself. One below that wraps to a size that no file has.
      ByteReader segment = in.Sub(size_t{in.BigU16()} - sizeof(uint16_t));
      if (!in.ok()) return Damaged("a segment runs past the end of the file");
      if (const Status status = ReadSegment(marker, segment); IsError(status)) return status;
      if (!segment.ok()) return Damaged("a segment is shorter than what it holds");
      if (marker == Marker::StartOfScan) {
        headers_.scan = in.Rest();
        return Complete();
      }
    }
    return Damaged("it has no coded picture");
  }

 private:
  Status ReadSegment(Marker marker, ByteReader& in) {
    switch (marker) {
      case Marker::BaselineFrame:
        return ReadFrame(in);
      case Marker::QuantizationTables:
        while (in.ok() && !in.empty()) ReadQuantizationTable(in);
        return Status::Success;
      case Marker::HuffmanTables:
        while (in.ok() && !in.empty()) ReadHuffmanTable(in);
        return Status::Success;
      case Marker::RestartInterval:
        headers_.restart_interval = in.BigU16();
        return dialect_ == Dialect::Jpeg ? Status::Success
                                         : NotSupported("JFIF picture with restart markers");
      case Marker::StartOfScan:
        return ReadScan(in);
      case Marker::FirstApplication:
        has_jfif_segment_ |= in.remaining() >= sizeof kJfifIdentifier &&
                             SameBytes(in.Bytes(sizeof kJfifIdentifier), BytesOf(kJfifIdentifier));
        return Status::Success;
      default:
        if (marker > Marker::BaselineFrame && marker <= kLastFrame && marker != Marker::HuffmanTables &&
            marker != kArithmeticTables) {
          return UnsupportedFrame(marker);
        }
        if (dialect_ == Dialect::Jfif || marker > Marker::FirstApplication || IsRestart(marker)) {
          return Status::Success;
        }
        return Damaged("it holds an unknown segment");
    }
  }

  static Status UnsupportedFrame(Marker frame) {
    if (frame == kProgressiveFrame) return NotSupported("Progressive JPEG");
    return NotSupported("JPEG of frame type 0x%X", ToUnderlying(frame));
  }

  Status ReadFrame(ByteReader& in) {
    const uint8_t bits = in.U8();
    headers_.height = in.BigU16();
    headers_.width = in.BigU16();
    const uint8_t components = in.U8();
    if (!in.ok()) return Damaged("its frame header is cut short");
    if (bits != kSampleBits) return NotSupported("%u-bit JPEG", bits);
    if (components == 1) return NotSupported("Greyscale JPEG");
    if (components != kComponentCount) return NotSupported("JPEG of %u components", components);
    // Each component is an id, its sampling, and the number of its quantisation table.
    std::array<uint8_t, kComponentCount> sampling{};
    for (size_t i = 0; i < kComponentCount; ++i) {
      component_ids_[i] = in.U8();
      sampling[i] = in.U8();
      fixed_tables_ &= in.U8() == FixedTableOf(i);
    }
    headers_.subsampled = sampling[0] == kSampledTwoByTwo;
    has_frame_ = true;
    if ((!headers_.subsampled && sampling[0] != kSampledOnce) || sampling[1] != kSampledOnce ||
        sampling[2] != kSampledOnce) {
      if (sampling[0] == kSampledTwoByOne && sampling[1] == kSampledOnce && sampling[2] == kSampledOnce) {
        return NotSupported("4:2:2 JPEG");
      }
      return NotSupported("JPEG sampled 0x%02X, 0x%02X, 0x%02X", sampling[0], sampling[1], sampling[2]);
    }
    return Status::Success;
  }

  // Each component is named with the numbers of its DC and AC tables. A scan must name them in the frame's
  // order, so a file that names them otherwise is damaged.
  Status ReadScan(ByteReader& in) {
    if (!has_frame_) return Damaged("its scan comes before its frame header");
    if (in.U8() != kComponentCount) return NotSupported("JPEG of several scans");
    for (size_t i = 0; i < kComponentCount; ++i) {
      if (in.U8() != component_ids_[i])
        return Damaged("its scan does not name its components in its frame's order");
      const uint8_t tables = in.U8();
      fixed_tables_ &= High(tables) == FixedTableOf(i) && Low(tables) == FixedTableOf(i);
    }
    return Status::Success;
  }

  void ReadQuantizationTable(ByteReader& in) {
    const uint8_t number = in.U8();
    if (High(number) != 0) {
      wide_quantization_ = true;
      in.Fail();
      return;
    }
    ComponentTables* const tables = TablesNumbered(number);
    const ByteSpan steps = in.Bytes(kBlockSize);
    if (tables) tables->quantization = steps;
    ++quantization_tables_;
  }

  void ReadHuffmanTable(ByteReader& in) {
    const uint8_t id = in.U8();
    HuffmanTable table{.counts = in.Bytes(kMaxCodeLength), .symbols = {}};
    table.symbols = in.Bytes(std::accumulate(table.counts.begin(), table.counts.end(), size_t{0}));
    if (ComponentTables* const tables = TablesNumbered(id & ~kAcClass)) {
      (id & kAcClass ? tables->ac : tables->dc) = table;
    }
    ++huffman_tables_;
  }

  ComponentTables* TablesNumbered(int number) {
    if (number == kLumaTable) return &headers_.luma;
    return number == kChromaTable ? &headers_.chroma : nullptr;
  }

  Result<Headers> Complete() const {
    const auto defined = [](const ComponentTables& tables) {
      return !tables.quantization.empty() && !tables.dc.counts.empty() && !tables.ac.counts.empty();
    };
    if (wide_quantization_) return NotSupported("JPEG with 16-bit quantisation tables");
    if (quantization_tables_ != kQuantizationTableCount) {
      return NotSupported("JPEG of %d quantisation tables", quantization_tables_);
    }
    if (huffman_tables_ != kHuffmanTableCount)
      return NotSupported("JPEG of %d Huffman tables", huffman_tables_);
    // Decoding with tables other than those that the file names would give a wrong picture.
    if (!fixed_tables_ || !defined(headers_.luma) || !defined(headers_.chroma)) {
      return NotSupported("JPEG whose tables are numbered other than 0 for luma and 1 for chroma");
    }
    if (dialect_ == Dialect::Jfif && !has_jfif_segment_) return NotSupported("JPEG without a JFIF segment");
    return headers_;
  }

  Dialect dialect_;
  Headers headers_;
  std::array<uint8_t, kComponentCount> component_ids_{};
  bool has_frame_ = false;
  bool fixed_tables_ = true;
  bool wide_quantization_ = false;
  bool has_jfif_segment_ = false;
  int quantization_tables_ = 0;
  int huffman_tables_ = 0;
};

}  // namespace

Result<Headers> ParseJpegMarkers(ByteSpan file) { return Parser(Dialect::Jpeg).Parse(file); }

Result<Headers> ParseJfifMarkers(ByteSpan file) { return Parser(Dialect::Jfif).Parse(file); }

}  // namespace foyer::jpeg
