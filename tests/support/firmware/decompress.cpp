/*
 * Unpacks compressed data in memory through the two calls of the Decompress protocol. ReadSizes
 * checks the header for both calls, and Decompress then hands the packed bytes to a Decoder made
 * for that call. Decode asks NextCode for a literal or a match and, after a match, NextPosition
 * for its distance. NextCode loads new tables when a block runs out, so it must come before
 * NextPosition. They all share one bit buffer, which moves forward only through Fill.
 */
#include "tests/support/firmware/decompress.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/byte_reader.h"
#include "platform/uefi/protocol.h"

namespace fake {
namespace {

using efi::Status;
using foyer::ByteReader;
using foyer::ByteSpan;

// The format of the UEFI specification's compression algorithm: blocks of Huffman-coded literals and matches
// into a window of the output. These are its constants for the EFI variant, whose positions have four bits.
constexpr size_t kHeaderSize = 2 * sizeof(uint32_t);
constexpr int kBitBufferBits = 32;
constexpr int kLongestCode = 16;
constexpr size_t kCodes = 0xFF + 256 + 2 - 3;  // Literals and match lengths.
constexpr int kCodeCountBits = 9;
constexpr int kMatchBase = 0x100 - 3;  // A code above the literals is a match of (code - this) bytes.
// Symbols 0 to 2 stand for runs of zeros and symbols 3 to 18 for the lengths 1 to 16.
constexpr size_t kLengthCodes = kLongestCode + 3;
constexpr int kLengthCountBits = 5;
constexpr int kPositionCountBits = 4;
constexpr size_t kPositionCodes = (1 << 5) - 1;
constexpr size_t kTableCodes = std::max(kLengthCodes, kPositionCodes);
constexpr int kCodeTableBits = 12;
constexpr int kSmallTableBits = 8;
constexpr size_t kSpecialLengthIndex = 3;
// GetInfo asks for this much and Decompress insists on it, though the decoder keeps its state in
// its own members.
constexpr uint32_t kScratchSize = 0x4000;

class Decoder {
 public:
  explicit Decoder(ByteSpan stream) : in_(stream) { Fill(kBitBufferBits); }

  // False for a stream that its own tables cannot describe.
  bool Decode(std::span<uint8_t> out) {
    size_t written = 0;
    while (written < out.size()) {
      const auto code = NextCode();
      if (!code) return false;
      if (*code < 0x100) {
        out[written++] = static_cast<uint8_t>(*code);
        continue;
      }
      // Code 256 gives 256 - 253 = 3 bytes, the shortest match, and code 509 gives 256, the
      // longest.
      const size_t length = *code - kMatchBase;
      const auto distance = NextPosition();
      // Distance 0 is the last byte written. A match that would start before the output is
      // refused.
      if (!distance || *distance + 1 > written) return false;
      // Goes byte by byte because a match may overlap what it writes: distance 0 and length 5
      // repeat the last byte five times. A match that runs past the output is cut off there.
      for (size_t i = 0; i < length && written < out.size(); ++i, ++written)
        out[written] = out[written - *distance - 1];
    }
    return true;
  }

 private:
  uint32_t Bits(int count) {
    // A shift by 32 would be undefined. NextPosition asks for zero bits when its code is 1.
    if (count == 0) return 0;
    const uint32_t value = buffer_ >> (kBitBufferBits - count);
    Fill(count);
    return value;
  }

  // Drops the top `count` bits and tops up from below, so the buffer holds the next 32 bits of the
  // stream, the first one on top. Once the input is used up, zeros follow and no error is raised.
  void Fill(int count) {
    buffer_ = count >= kBitBufferBits ? 0 : buffer_ << count;
    while (count > held_) {
      count -= held_;
      // Bits of this byte that were taken earlier land on their own copies in the buffer, so they
      // need no masking.
      if (count < kBitBufferBits) buffer_ |= static_cast<uint32_t>(next_) << count;
      next_ = in_.empty() ? 0 : in_.U8();
      held_ = CHAR_BIT;
    }
    held_ -= count;
    buffer_ |= next_ >> held_;
  }

  // The top `bits` of the buffer index the table; longer codes go on down the tree, a bit at a time.
  template <size_t kSize>
  std::optional<uint16_t> Lookup(const std::array<uint16_t, kSize>& table, int bits, size_t codes,
                                 std::span<const uint8_t> lengths) {
    uint16_t code = table[buffer_ >> (kBitBufferBits - bits)];
    for (uint32_t mask = 1u << (kBitBufferBits - 1 - bits); code >= codes; mask >>= 1) {
      if (mask == 0 || code >= tree_.size()) return std::nullopt;
      code = buffer_ & mask ? tree_[code].right : tree_[code].left;
    }
    // Consumes the code's own length, not the whole index. The symbol of a single-symbol table has
    // length 0 and costs no bits.
    Fill(lengths[code]);
    return code;
  }

  // Canonical codes of the lengths; none when the lengths do not make a whole code.
  template <size_t kSize>
  bool MakeTable(std::span<const uint8_t> lengths, int bits, std::array<uint16_t, kSize>& table) {
    std::array<uint32_t, kLongestCode + 2> count{}, start{}, weight{};
    for (const uint8_t length : lengths) {
      if (length > kLongestCode) return false;
      ++count[length];
    }
    // Starts are counted in 16-bit codes. Lengths 1, 2 and 2 take 0x8000 + 0x4000 + 0x4000 =
    // 0x10000, exactly the total that the next check demands.
    for (int i = 1; i <= kLongestCode; ++i) start[i + 1] = start[i] + (count[i] << (kLongestCode - i));
    if (start[kLongestCode + 1] != 1u << kLongestCode) return false;
    const int unused_bits = kLongestCode - bits;
    // Rescales the short codes to table entries: with 8 index bits, a code of length 2 fills 1 <<
    // 6 = 64 of them.
    for (int i = 1; i <= bits; ++i) {
      start[i] >>= unused_bits;
      weight[i] = 1u << (bits - i);
    }
    for (int i = bits + 1; i <= kLongestCode; ++i) weight[i] = 1u << (kLongestCode - i);
    // Zero means that no node is there yet. It cannot be mistaken for a node, since nodes are
    // numbered after the symbols.
    for (size_t i = start[bits + 1] >> unused_bits; i < table.size(); ++i) table[i] = 0;

    // The nodes of each table come after its codes, so the tables of a block share the tree.
    size_t next_node = lengths.size();
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      const int length = lengths[symbol];
      if (length == 0) continue;
      const uint32_t next_code = start[length] + weight[length];
      if (length <= bits) {
        if (next_code > table.size()) return false;
        std::fill(table.begin() + start[length], table.begin() + next_code, static_cast<uint16_t>(symbol));
      } else {
        uint32_t code = start[length];
        uint16_t* at = &table[code >> unused_bits];
        // Each bit beyond the index leads one node down, and the place reached last takes the
        // symbol. `at` may point into the tree because the tree is never resized.
        for (int i = length - bits; i > 0; --i, code <<= 1) {
          if (*at == 0) {
            if (next_node >= tree_.size()) return false;
            tree_[next_node] = {};
            *at = static_cast<uint16_t>(next_node++);
          }
          Node& node = tree_[*at];
          at = code & (1u << (kLongestCode - 1 - bits)) ? &node.right : &node.left;
        }
        *at = static_cast<uint16_t>(symbol);
      }
      start[length] = next_code;
    }
    return true;
  }

  bool ReadSmallLengths(size_t codes, int count_bits, size_t special) {
    const size_t count = Bits(count_bits);
    small_lengths_.fill(0);
    small_codes_ = codes;
    // No lengths follow a count of zero, just the one symbol that every lookup then yields.
    if (count == 0) {
      const uint32_t only = Bits(count_bits);
      small_table_.fill(static_cast<uint16_t>(only));
      return only < codes;
    }
    if (count > codes) return false;
    for (size_t i = 0; i < count;) {
      // Three bits hold a length up to 6. From 7 on, each further 1 adds one and a 0 ends it:
      // 11110 is 8 and takes 8 - 3 = 5 bits. Lengths over 16 are stored as 17, which MakeTable
      // refuses.
      uint32_t length = buffer_ >> (kBitBufferBits - 3);
      if (length == 7)
        for (uint32_t mask = 1u << (kBitBufferBits - 4); buffer_ & mask && length <= kLongestCode; mask >>= 1)
          ++length;
      Fill(length < 7 ? 3 : static_cast<int>(length) - 3);
      small_lengths_[i++] = static_cast<uint8_t>(std::min<uint32_t>(length, kLongestCode + 1));
      // After the third length, two bits tell how many zero lengths to skip. The position code
      // passes SIZE_MAX and so has no such gap.
      if (i == special)
        for (uint32_t zeros = Bits(2); zeros > 0 && i < codes; --zeros) small_lengths_[i++] = 0;
    }
    return MakeTable(std::span(small_lengths_).first(codes), kSmallTableBits, small_table_);
  }

  bool ReadCodeLengths() {
    const size_t count = Bits(kCodeCountBits);
    code_lengths_.fill(0);
    if (count == 0) {
      const uint32_t only = Bits(kCodeCountBits);
      code_table_.fill(static_cast<uint16_t>(only));
      return only < kCodes;
    }
    if (count > kCodes) return false;
    for (size_t i = 0; i < count;) {
      const auto symbol = Lookup(small_table_, kSmallTableBits, small_codes_, small_lengths_);
      if (!symbol) return false;
      if (*symbol > 2) {
        code_lengths_[i++] = static_cast<uint8_t>(*symbol - 2);
        continue;
      }
      // Symbol 1 skips 3 to 18 codes and symbol 2 skips 20 or more. A run past the last code is
      // refused before `i` moves.
      const uint32_t zeros = *symbol == 0 ? 1 : *symbol == 1 ? Bits(4) + 3 : Bits(kCodeCountBits) + 20;
      if (zeros > kCodes - i) return false;
      i += zeros;
    }
    return MakeTable(std::span<const uint8_t>(code_lengths_), kCodeTableBits, code_table_);
  }

  std::optional<uint16_t> NextCode() {
    if (block_left_ == 0) {
      block_left_ = Bits(kLongestCode);
      if (block_left_ == 0 || !ReadSmallLengths(kLengthCodes, kLengthCountBits, kSpecialLengthIndex) ||
          !ReadCodeLengths() || !ReadSmallLengths(kPositionCodes, kPositionCountBits, SIZE_MAX))
        return std::nullopt;
    }
    --block_left_;
    const auto code = Lookup(code_table_, kCodeTableBits, kCodes, code_lengths_);
    if (code && *code >= kCodes) return std::nullopt;
    return code;
  }

  std::optional<size_t> NextPosition() {
    const auto bits = Lookup(small_table_, kSmallTableBits, small_codes_, small_lengths_);
    if (!bits || *bits >= kPositionCodes) return std::nullopt;
    // Code 5 gives 16 plus four more bits, so a distance of 16 to 31.
    return *bits == 0 ? 0 : (size_t{1} << (*bits - 1)) + Bits(*bits - 1);
  }

  struct Node {
    uint16_t left = 0, right = 0;
  };

  ByteReader in_;
  uint32_t buffer_ = 0;
  uint8_t next_ = 0;
  int held_ = 0;
  size_t block_left_ = 0;
  std::array<uint8_t, kCodes> code_lengths_{};
  std::array<uint16_t, 1 << kCodeTableBits> code_table_{};
  // Used first for the code that packs the code lengths, then for the positions. ReadCodeLengths
  // must therefore finish before the position lengths are read.
  std::array<uint8_t, kTableCodes> small_lengths_{};
  std::array<uint16_t, 1 << kSmallTableBits> small_table_{};
  size_t small_codes_ = 0;
  std::vector<Node> tree_ = std::vector<Node>(2 * kCodes);
};

struct Sizes {
  uint32_t packed, unpacked;
};

std::optional<Sizes> ReadSizes(const void* source, uint32_t size) {
  if (!source || size < kHeaderSize) return std::nullopt;
  ByteReader in(ByteSpan(static_cast<const uint8_t*>(source), size));
  // Braces guarantee that the reads run from left to right, so the packed size is read first.
  const Sizes sizes{in.U32(), in.U32()};
  if (sizes.packed > size - kHeaderSize) return std::nullopt;
  return sizes;
}

Status GetInfo(efi::DecompressProtocol*, const void* source, uint32_t size, uint32_t* destination_size,
               uint32_t* scratch_size) {
  const auto sizes = ReadSizes(source, size);
  if (!sizes) return Status::InvalidParameter;
  *destination_size = sizes->unpacked;
  *scratch_size = kScratchSize;
  return Status::Success;
}

Status Decompress(efi::DecompressProtocol*, const void* source, uint32_t size, void* destination,
                  uint32_t destination_size, void*, uint32_t scratch_size) {
  const auto sizes = ReadSizes(source, size);
  if (!sizes || scratch_size < kScratchSize || destination_size < sizes->unpacked)
    return Status::InvalidParameter;
  const ByteSpan stream(static_cast<const uint8_t*>(source) + kHeaderSize, sizes->packed);
  Decoder decoder(stream);
  return decoder.Decode({static_cast<uint8_t*>(destination), sizes->unpacked}) ? Status::Success
                                                                               : Status::VolumeCorrupted;
}

}  // namespace

efi::DecompressProtocol& StandardDecompressor() {
  static efi::DecompressProtocol decompressor{GetInfo, Decompress};
  return decompressor;
}

}  // namespace fake
