/*
 * Checks how the flash driver's code is found inside a firmware image, and how a capsule's header
 * is taken off. Small images are put together from nested volumes, files and sections, some of
 * them then damaged at a known offset, and the search runs over each. Finding gives exactly kCode
 * and refusal gives empty bytes, so one comparison per image settles it. Fake protocols on the
 * host do the unwrapping of GUID-defined sections.
 */
#include "update/image/volume_search.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "platform/protocols/bios_flash.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/decompress.h"
#include "platform/uefi/protocols/section_extraction.h"
#include "tests/support/firmware/firmware.h"
#include "tests/unit/update/firmware_images.h"
#include "update/image/capsule.h"

namespace foyer {
namespace {

using Extraction = efi::GuidedSectionExtractionProtocol;

using namespace images;

const Bytes kCode = {'M', 'Z', '!'};

// The field for the unpacked length is left at 0, and the search must find the contents all the
// same. Type 0 holds the data as it is, type 2 holds LZMA.
Bytes Compressed(uint8_t type, const Bytes& data) {
  return Section(SectionType::Compression, ByteWriter().U32(0).U8(type).Bytes(data).span());
}

// The contents start at 24: 4 bytes of section header, 16 of GUID, and 2 each for this offset and
// the attributes.
Bytes Guided(const Guid& guid, const Bytes& sections) {
  return Section(SectionType::GuidDefined, ByteWriter().Write(guid).U16(24).U16(1).Bytes(sections).span());
}

Bytes Driver(const Bytes& sections = Section(SectionType::Pe32, kCode)) { return FlashDriverFile(sections); }

class VolumeSearchTest : public testing::Test {
 protected:
  // Both protocols are static, since they stay installed after this method returns.
  void SetUp() override {
    static efi::DecompressProtocol decoder{};
    static Extraction unwrap{[](auto*, const void* section, void** contents, size_t* size, uint32_t*) {
      // Reads only the lowest byte of the section's size, so a wrapped section in these tests must
      // stay under 256 bytes. The result is pool memory handed over to the caller.
      const auto* bytes = static_cast<const uint8_t*>(section);
      *size = bytes[0] - 24;
      *contents = PoolCopy(ByteSpan(bytes + 24, *size)).release();
      return Status::Success;
    }};
    InstallProtocol(decoder);
    efi::Handle handle = nullptr;
    InstallProtocol(handle, Extraction::kCrc32, &unwrap);
    // Installed under a second GUID on purpose. A section that names kOther is then refused
    // because of its GUID and not because no protocol answers.
    InstallProtocol(handle, kOther, &unwrap);
  }

  static Bytes Find(const Bytes& image) {
    VolumeSearch search;
    return ToBytes(search.FindFfsSection(image, kFlashDriverFile, SectionType::Pe32).value_or({}));
  }

  // The PE32 section of kCode, packed by xz.
  const Bytes lzma_ = {0x5D, 0x00, 0x00, 0x80, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x03, 0x7F, 0xFC, 0x02, 0x51, 0x33,
                       0x0D, 0x23, 0x06, 0xFC, 0x7F, 0xFF, 0xFE, 0xFF, 0xE0, 0x00};
};

TEST_F(VolumeSearchTest, FindsTheSectionWhereverItLies) {
  const Bytes pe32 = Section(SectionType::Pe32, kCode);
  // Holds a PE32 section too, with the byte 9, so taking the wrong file's section would show up as
  // a wrong result.
  const Bytes other = File(kOther, FileType::Driver, Section(SectionType::Pe32, Bytes{9}));
  const std::pair<const char*, Bytes> images[] = {
      {"behind another file", Volume(Join(other, Driver()))},
      {"in the third volume", Join(Join(Volume(other), Volume(other), 1), Volume(Driver()), 1)},
      {"behind noise", Join(Bytes(10, 7), Volume(Driver()), 4096)},
      {"in nested volumes", Nested(Nested(Volume(Driver())))},
      {"in LZMA in a GUID-defined section", Volume(Driver(Guided(Extraction::kCrc32, Compressed(2, lzma_))))},
      {"in the second volume of a compressed pair, as a firmware image holds them",
       Volume(File(kOther, FileType::FirmwareVolumeImage,
                   Guided(Extraction::kCrc32,
                          Join(Section(SectionType::FirmwareVolumeImage, Volume(other)),
                               Section(SectionType::FirmwareVolumeImage, Volume(Driver())), 4))))},
      {"behind a damaged compression section",
       Volume(Driver(Join(Compressed(2, Bytes(20, 1)), Compressed(0, pe32), 4)))},
  };
  for (const auto& [where, image] : images) EXPECT_EQ(Find(image), kCode) << where;
}

TEST_F(VolumeSearchTest, GivesUpOnWhatIsMalformedOrHostile) {
  const Bytes good = Volume(Driver());
  Bytes deep = good;
  // Two levels are followed in the test above; a hundred must end without a result.
  for (int i = 0; i < 100; ++i) deep = Nested(deep);
  // Offsets into the good image: its length field is at 32, the file header at 72, with the type
  // 18 and the size 20 bytes in, and the first section at 72 + 24. That section has 4 + 3 = 7
  // bytes, so a size of 8 overruns its file. Where a good driver follows a file or section with a
  // broken size, it must not be found either, as the walk cannot tell where the next one starts.
  const std::pair<const char*, Bytes> images[] = {
      {"a volume off the grid", Join(Bytes(8), good)},
      {"a volume of length 0", Patched(good, 32, Bytes(8))},
      {"a volume longer than the image", Patched(good, 33, {1})},
      {"a file of size 0", Volume(Join(Patched(File(kOther, FileType::Driver, {}), 20, {0}), Driver()))},
      {"a section of size 0", Volume(Driver(Join({0, 0, 0, 0x19}, Section(SectionType::Pe32, kCode), 4)))},
      {"a section longer than its file", Patched(good, 72 + 24, {8})},
      {"an erased file", Volume(Join(File(kOther, FileType::Driver, {}, 0xFF), Driver()))},
      {"a raw file", Patched(good, 72 + 18, {1})},
      {"a protocol of the file's choice", Volume(Driver(Guided(kOther, Section(SectionType::Pe32, kCode))))},
      {"LZMA that claims 4 GiB", Volume(Driver(Compressed(2, Patched(lzma_, 5, Bytes(4, 0xFF)))))},
      {"nesting without end", deep},
  };
  for (const auto& [what, image] : images) EXPECT_EQ(Find(image), Bytes()) << what;
}

TEST(Capsule, OnlyTheDeclaredBytesCount) {
  // The header takes 32 bytes and the code 3, which gives the declared 35.
  const Bytes capsule = ByteWriter()
                            .Write(FirmwareCapsuleHeader{FirmwareCapsuleHeader::kGuid, 32, 0, 35, 32})
                            .U16(0)
                            .Bytes(kCode)
                            .Take();
  const Bytes longer = Join(capsule, {1, 2}, 1);
  EXPECT_EQ(ToBytes(SkipCapsuleHeader(capsule)), kCode);
  // With 37 bytes present and 35 declared, the input is not taken for a capsule and comes back
  // whole. DeclaredBytes cuts it to 35 first, but refuses 34 bytes, one too few.
  EXPECT_EQ(ToBytes(SkipCapsuleHeader(longer)), longer);
  EXPECT_EQ(ToBytes(*DeclaredBytes(longer)), capsule);
  EXPECT_FALSE(DeclaredBytes(ByteSpan(capsule).first(34)));
  EXPECT_FALSE(DeclaredBytes(kCode));
  // Byte 28 is the low byte of the offset to the contents. At 255 it points past the 35 bytes, so
  // nothing is returned.
  EXPECT_TRUE(SkipCapsuleHeader(Patched(capsule, 28, {0xFF})).empty());
}

}  // namespace
}  // namespace foyer
