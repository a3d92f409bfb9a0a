// The host's stand-in for the platform's standard decompressor, which the capsule fuzzer opens sections with.
#include <gmock/gmock.h>

#include "platform/base/byte_writer.h"
#include "tests/support/firmware/decompress.h"

namespace foyer {
namespace {

// Bits, the first at the top of the first byte.
class BitWriter {
 public:
  BitWriter& Put(uint32_t value, int count) {
    for (int bit = count - 1; bit >= 0; --bit) {
      if (used_ % CHAR_BIT == 0) bytes_.push_back(0);
      if (value >> bit & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> used_ % CHAR_BIT);
      ++used_;
    }
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  size_t used_ = 0;
};

// One block: "A", "B", a match of four at distance 1, "C". Literals 0 to 253 have 8-bit codes, the matches
// of 3 to 6 bytes 9-bit codes from 508 on, and every position is 0.
BitWriter Block(uint32_t length_code_of_ten = 2, bool match_first = false) {
  BitWriter bits;
  bits.Put(4, 16);
  // The lengths' code: 0 is "0", 10 is "10", 11 is "11".
  bits.Put(12, 5).Put(1, 3).Put(0, 3).Put(0, 3).Put(3, 2);
  for (int i = 6; i < 10; ++i) bits.Put(0, 3);
  bits.Put(length_code_of_ten, 3).Put(2, 3);
  bits.Put(260, 9);
  for (int i = 0; i < 254; ++i) bits.Put(0b10, 2);
  bits.Put(0, 1).Put(0, 1);
  for (int i = 0; i < 4; ++i) bits.Put(0b11, 2);
  bits.Put(0, 4).Put(0, 4);
  if (match_first) bits.Put(509, 9);
  bits.Put('A', 8).Put('B', 8);
  if (!match_first) bits.Put(509, 9);
  bits.Put('C', 8);
  return bits;
}

Bytes Packed(const BitWriter& bits, uint32_t unpacked) {
  return ByteWriter()
      .U32(static_cast<uint32_t>(bits.bytes().size()))
      .U32(unpacked)
      .Bytes(bits.bytes())
      .Take();
}

Status Unpack(const Bytes& packed, Bytes& out) {
  efi::DecompressProtocol& decoder = fake::StandardDecompressor();
  uint32_t size = 0, scratch_size = 0;
  const auto source_size = static_cast<uint32_t>(packed.size());
  if (const Status status = decoder.GetInfo(&decoder, packed.data(), source_size, &size, &scratch_size);
      IsError(status))
    return status;
  out.assign(size, 0);
  Bytes scratch(scratch_size);
  return decoder.Decompress(&decoder, packed.data(), source_size, out.data(), size, scratch.data(),
                            scratch_size);
}

TEST(StandardDecompressor, ReadsLiteralsAndMatches) {
  Bytes out;
  ASSERT_EQ(Unpack(Packed(Block(), 7), out), Status::Success);
  EXPECT_EQ(std::string(out.begin(), out.end()), "ABBBBBC");
}

TEST(StandardDecompressor, RefusesWhatItsOwnTablesCannotSay) {
  Bytes out;
  // Lengths that make no whole code, a match before the first byte, and a stream shorter than it says.
  EXPECT_EQ(Unpack(Packed(Block(3), 7), out), Status::VolumeCorrupted);
  EXPECT_EQ(Unpack(Packed(Block(2, true), 7), out), Status::VolumeCorrupted);
  Bytes cut = Packed(Block(), 7);
  cut.resize(cut.size() - 2);
  EXPECT_EQ(Unpack(cut, out), Status::InvalidParameter);
}

}  // namespace
}  // namespace foyer
