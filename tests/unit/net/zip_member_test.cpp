#include "update/net/zip_member.h"

#include <gtest/gtest.h>

#include "platform/uefi/services.h"
#include "tests/support/firmware/firmware.h"
#include "tests/unit/net/zip_fixture.h"

namespace foyer {
namespace {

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
