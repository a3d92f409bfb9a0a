#include "update/net/zip_member.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/base/byte_writer.h"
#include "platform/uefi/services.h"
#include "tests/support/firmware/firmware.h"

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

struct Member {
  std::string name = "FIRMWARE.CAP";
  Bytes data = Bytes(5000, 0x5A);
  std::optional<uint32_t> crc;
  std::optional<uint32_t> size;
  std::optional<uint32_t> compressed_size;
};

// A local header and the data, as the first record of an archive.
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

class ZipMemberTest : public testing::Test {
 protected:
  ZipMemberTest() { fake::PowerOn(); }
};

TEST_F(ZipMemberTest, InflatesTheFirstMember) {
  Bytes data(100000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * i >> 5);
  auto member = UnzipFirstMember(Archive({.data = data}));
  ASSERT_TRUE(member) << StatusName(member.status());
  EXPECT_EQ(member->name, u"FIRMWARE.CAP");
  EXPECT_EQ(Bytes(member->data.data(), member->data.data() + member->data.size()), data);
}

TEST_F(ZipMemberTest, KeepsOnlyTheBaseName) {
  for (const auto& [stored, base] : std::initializer_list<std::pair<std::string, std::u16string>>{
           {"EFI/BOOT/BOOTX64.EFI", u"BOOTX64.EFI"}, {"..\\..\\x.rom", u"x.rom"}, {"/abs.cap", u"abs.cap"}}) {
    auto member = UnzipFirstMember(Archive({.name = stored}));
    ASSERT_TRUE(member) << stored;
    EXPECT_EQ(member->name, base);
  }
  for (const std::string stored : {"", "folder/", "..", "a/..", "bad\x01name", "caf\xC3\xA9"})
    EXPECT_EQ(UnzipFirstMember(Archive({.name = stored})).status(), Status::CompromisedData) << stored;
}

TEST_F(ZipMemberTest, ChecksEveryLengthAndTheCrc) {
  const Member good;
  const uint32_t crc = Crc32(good.data);
  for (const auto& [member, status] : std::initializer_list<std::pair<Member, Status>>{
           {{.crc = crc ^ 1}, Status::CrcError},
           {{.size = 4999}, Status::CompromisedData},
           {{.size = 5001}, Status::CompromisedData},
           {{.size = 0}, Status::CompromisedData},
           {{.size = kMaxMemberSize + 1}, Status::BadBufferSize},
           {{.compressed_size = 10}, Status::CompromisedData},
           {{.compressed_size = 0xFFFFFFF0}, Status::CompromisedData},
       })
    EXPECT_EQ(UnzipFirstMember(Archive(member)).status(), status);
  const Bytes whole = Archive(good);
  for (const size_t size : {size_t{0}, size_t{29}, size_t{40}, whole.size() / 2})
    EXPECT_EQ(UnzipFirstMember(ByteSpan(whole).first(size)).status(), Status::CompromisedData) << size;
}

}  // namespace
}  // namespace foyer
