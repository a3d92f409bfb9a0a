#include "tests/unit/net/zip_fixture.h"

#include <zlib.h>

#include "platform/base/byte_writer.h"
#include "platform/uefi/services.h"

namespace foyer {
namespace {

Bytes Deflate(const Bytes& data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&stream, data.size()));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

Bytes Archive(const Member& member) {
  const Bytes compressed = Deflate(member.data);
  constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
  constexpr uint16_t kDeflated = 8;
  return ByteWriter()
      .U32(kLocalHeaderSignature)
      .U16(20)
      .U16(0)
      .U16(kDeflated)
      .U32(0)
      .U32(member.crc.value_or(Crc32(member.data)))
      .U32(member.compressed_size.value_or(static_cast<uint32_t>(compressed.size())))
      .U32(member.size.value_or(static_cast<uint32_t>(member.data.size())))
      .U16(static_cast<uint16_t>(member.name.size()))
      .U16(4)
      .Ascii(member.name)
      .U32(0xCAFE0001)
      .Bytes(compressed)
      .Ascii("PK\1\2 the central directory")
      .Take();
}

}  // namespace foyer
