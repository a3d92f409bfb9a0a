#include "update/net/zip_member.h"

#include <zlib.h>

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/uefi/log.h"
#include "platform/uefi/services.h"

namespace foyer {
namespace {

// The local file header, up to the name.
struct LocalHeader {
  uint32_t crc32;
  uint32_t compressed_size;
  uint32_t size;
  uint16_t name_length;
  uint16_t extra_length;
};

constexpr size_t kCrcOffset = 14;
constexpr int kRawDeflateWindow = -MAX_WBITS;

LocalHeader ReadLocalHeader(ByteReader& in) {
  LocalHeader header;
  in.Seek(kCrcOffset);
  header.crc32 = in.U32();
  header.compressed_size = in.U32();
  header.size = in.U32();
  header.name_length = in.U16();
  header.extra_length = in.U16();
  return header;
}

bool IsFolderSeparator(uint8_t c) { return c == '/' || c == '\\'; }

// Fills `output` exactly from `input`, which must hold one whole stream.
bool Inflate(ByteSpan input, MutableByteSpan output) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawDeflateWindow) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  const int result = inflate(&stream, Z_FINISH);
  const bool whole = result == Z_STREAM_END && stream.total_out == output.size();
  inflateEnd(&stream);
  return whole;
}

}  // namespace

std::optional<std::u16string> MemberBaseName(ByteSpan stored_name) {
  const auto separator = std::find_if(stored_name.rbegin(), stored_name.rend(), IsFolderSeparator);
  const ByteSpan base = stored_name.last(static_cast<size_t>(separator - stored_name.rbegin()));
  const bool only_dots = std::ranges::all_of(base, [](uint8_t c) { return c == '.'; });
  if (base.empty() || only_dots || !std::ranges::all_of(base, IsPrintableAscii)) return std::nullopt;
  return std::u16string(base.begin(), base.end());
}

Result<ZipMember> UnzipFirstMember(ByteSpan archive) {
  ByteReader in(archive);
  const LocalHeader header = ReadLocalHeader(in);
  const ByteSpan stored_name = in.Bytes(header.name_length);
  in.Skip(header.extra_length);
  const ByteSpan compressed = in.Bytes(header.compressed_size);
  if (!in.ok()) return Log("Zip: the member runs past the archive"), Status::CompromisedData;
  if (header.size == 0) return Log("Zip: the member is empty"), Status::CompromisedData;
  if (header.size > kMaxMemberSize) return Log("Zip: the member is too large"), Status::BadBufferSize;
  auto name = MemberBaseName(stored_name);
  if (!name) return Log("Zip: the member's name is unusable"), Status::CompromisedData;

  auto data = PoolBuffer::Allocate(header.size);
  if (!data) return data.status();
  if (!Inflate(compressed, data->span()))
    return Log("Zip: the member does not inflate"), Status::CompromisedData;
  if (const uint32_t crc = Crc32(data->span()); crc != header.crc32)
    return Log("Check CRC32 error: %x != %x", header.crc32, crc), Status::CrcError;
  return ZipMember{std::move(*name), std::move(*data)};
}

}  // namespace foyer
