// zlib's running CRC-32, which the PNG reader checks every chunk with and the inflater gzip streams. zlib's
// own carries its tables precomputed, some 9 KB that hardly compress in the flash volume; these are made at
// the first call, eight bytes at a time as zlib does, about as quick as the library's own.
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kReflectedPolynomial = 0xEDB88320;
constexpr uint32_t kInversion = 0xFFFFFFFF;
constexpr size_t kByteValues = 256;
constexpr unsigned kBitsPerByte = 8;
constexpr uint32_t kByteMask = 0xFF;
// One table for each byte of the eight that a round folds in.
constexpr size_t kSlices = 8;

using Table = std::array<std::array<uint32_t, kByteValues>, kSlices>;

constexpr uint32_t ByteOf(uint32_t word, unsigned index) {
  return (word >> (index * kBitsPerByte)) & kByteMask;
}

const Table& Tables() {
  static Table tables;
  static bool made = false;
  if (made) return tables;
  for (uint32_t byte = 0; byte < kByteValues; ++byte) {
    uint32_t crc = byte;
    for (unsigned bit = 0; bit < kBitsPerByte; ++bit)
      crc = (crc >> 1) ^ ((crc & 1) ? kReflectedPolynomial : 0);
    tables[0][byte] = crc;
  }
  for (size_t slice = 1; slice < kSlices; ++slice) {
    for (size_t byte = 0; byte < kByteValues; ++byte) {
      const uint32_t previous = tables[slice - 1][byte];
      tables[slice][byte] = (previous >> kBitsPerByte) ^ tables[0][ByteOf(previous, 0)];
    }
  }
  made = true;
  return tables;
}

}  // namespace

// zlib's interface: `unsigned long` is 32 bits here. A null buffer asks for the starting value.
extern "C" unsigned long crc32(unsigned long previous, const unsigned char* bytes, unsigned int size) {
  if (bytes == nullptr) return 0;
  const Table& t = Tables();
  uint32_t crc = static_cast<uint32_t>(previous) ^ kInversion;
  for (; size >= kSlices; size -= kSlices, bytes += kSlices) {
    // Little-endian words: the first byte is the lowest.
    uint32_t low = 0;
    uint32_t high = 0;
    std::memcpy(&low, bytes, sizeof(low));
    std::memcpy(&high, bytes + sizeof(low), sizeof(high));
    low ^= crc;
    crc = t[7][ByteOf(low, 0)] ^ t[6][ByteOf(low, 1)] ^ t[5][ByteOf(low, 2)] ^ t[4][ByteOf(low, 3)] ^
          t[3][ByteOf(high, 0)] ^ t[2][ByteOf(high, 1)] ^ t[1][ByteOf(high, 2)] ^ t[0][ByteOf(high, 3)];
  }
  while (size--) crc = (crc >> kBitsPerByte) ^ t[0][ByteOf(crc ^ *bytes++, 0)];
  return crc ^ kInversion;
}
