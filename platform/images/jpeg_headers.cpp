#include "platform/images/jpeg_headers.h"

#include <numeric>

#include "platform/base/byte_reader.h"

namespace foyer::jpeg {
namespace {

constexpr uint8_t kSampleBits = 8;
constexpr uint8_t kComponentCount = 3;
constexpr uint8_t kSampledOnce = 0x11;
constexpr uint8_t kSampledTwoByTwo = 0x22;
constexpr int kQuantizationTableCount = 2;
constexpr int kHuffmanTableCount = 4;
constexpr uint8_t kLumaTable = 0;
constexpr uint8_t kChromaTable = 1;
constexpr uint8_t kAcClass = 0x10;
constexpr char kJfifIdentifier[] = "JFIF";

enum class Dialect { Jpeg, Jfif };

class Parser {
 public:
  explicit Parser(Dialect dialect) : dialect_(dialect) {}

  std::optional<Headers> Parse(ByteReader in) {
    if (in.U8() != kMarkerPrefix || Marker{in.U8()} != Marker::StartOfImage) return std::nullopt;
    while (in.U8() == kMarkerPrefix) {
      auto marker = Marker{in.U8()};
      while (marker == Marker::Fill) marker = Marker{in.U8()};
      if (marker == Marker::StartOfImage) continue;
      if (marker == Marker::Stuffing && dialect_ == Dialect::Jfif) continue;
      if (marker == Marker::EndOfImage) break;

      // The length counts itself. One below that wraps to a size that no file has.
      ByteReader segment = in.Sub(size_t{in.BigU16()} - sizeof(uint16_t));
      if (!ReadSegment(marker, segment) || !segment.ok()) break;
      if (marker == Marker::StartOfScan) {
        headers_.scan = in.Rest();
        return IsComplete() ? std::optional(headers_) : std::nullopt;
      }
    }
    return std::nullopt;
  }

 private:
  bool ReadSegment(Marker marker, ByteReader& in) {
    switch (marker) {
      case Marker::BaselineFrame:
        return ReadFrame(in);
      case Marker::QuantizationTables:
        while (!in.empty()) ReadQuantizationTable(in);
        return true;
      case Marker::HuffmanTables:
        while (!in.empty()) ReadHuffmanTable(in);
        return true;
      case Marker::RestartInterval:
        headers_.restart_interval = in.BigU16();
        return dialect_ == Dialect::Jpeg;
      case Marker::StartOfScan:
        return in.U8() == kComponentCount;
      case Marker::FirstApplication:
        has_jfif_segment_ |= in.remaining() >= sizeof kJfifIdentifier &&
                             SameBytes(in.Bytes(sizeof kJfifIdentifier), BytesOf(kJfifIdentifier));
        return true;
      default:
        return dialect_ == Dialect::Jfif || marker > Marker::FirstApplication || IsRestart(marker);
    }
  }

  bool ReadFrame(ByteReader& in) {
    const uint8_t bits = in.U8();
    headers_.height = in.BigU16();
    headers_.width = in.BigU16();
    const uint8_t components = in.U8();
    // Each component is an id, its sampling, and the number of its quantisation table.
    std::array<uint8_t, kComponentCount> sampling{};
    for (uint8_t& factors : sampling) {
      factors = in.Skip(1).U8();
      in.Skip(1);
    }
    headers_.subsampled = sampling[0] == kSampledTwoByTwo;
    has_frame_ = true;
    return bits == kSampleBits && components == kComponentCount &&
           (headers_.subsampled || sampling[0] == kSampledOnce) && sampling[1] == kSampledOnce &&
           sampling[2] == kSampledOnce;
  }

  void ReadQuantizationTable(ByteReader& in) {
    ComponentTables* const tables = TablesNumbered(in.U8());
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

  bool IsComplete() const {
    const auto defined = [](const ComponentTables& tables) {
      return !tables.quantization.empty() && !tables.dc.counts.empty() && !tables.ac.counts.empty();
    };
    return has_frame_ && quantization_tables_ == kQuantizationTableCount &&
           huffman_tables_ == kHuffmanTableCount && defined(headers_.luma) && defined(headers_.chroma) &&
           (has_jfif_segment_ || dialect_ == Dialect::Jpeg);
  }

  Dialect dialect_;
  Headers headers_;
  bool has_frame_ = false;
  bool has_jfif_segment_ = false;
  int quantization_tables_ = 0;
  int huffman_tables_ = 0;
};

}  // namespace

std::optional<Headers> ParseJpegMarkers(ByteSpan file) { return Parser(Dialect::Jpeg).Parse(file); }

std::optional<Headers> ParseJfifMarkers(ByteSpan file) { return Parser(Dialect::Jfif).Parse(file); }

}  // namespace foyer::jpeg
