#include "toolkit/images/file_stream.h"

#include <gtest/gtest.h>

#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "tests/support/firmware/drives.h"

namespace foyer {
namespace {

// The one byte of a file, which tells the drive that it is on; -1 when it cannot be opened.
int DriveOf(const std::string& name) {
  const auto contents = ReadWholeFile(name);
  return contents ? contents->span()[0] : -1;
}

TEST(FileStream, SearchesItsOwnDriveThenANamedOneThenAll) {
  EXPECT_EQ(DriveOf("file://a.png"), -1);
  std::vector<fake::Drive*> drives;
  for (uint8_t i = 0; i < 4; ++i) {
    drives.push_back(&fake::AddDrive());
    drives.back()->files[u"all.png"] = {i};
    if (i % 2 == 1) drives.back()->files[u"art\\odd.png"] = {i};
  }
  HandleProtocol<efi::LoadedImageProtocol>(gImageHandle)->device = drives[2]->handle;

  EXPECT_EQ(DriveOf("FILE://all.png"), 2);
  EXPECT_EQ(DriveOf("file://art\\odd.png"), 1);
  EXPECT_EQ(DriveOf("file://FS3:\\all.png"), 3);
  drives[0]->label = u"fs3 backup";
  EXPECT_EQ(DriveOf("file://fs3:\\all.png"), 0);

  for (const std::string name :
       {"all.png", "file://none.png", "file://art", "file://", "file://fs4:\\all.png",
        "file://fs99999999999999999999:\\all.png", "droidsans.ttf"}) {
    EXPECT_EQ(DriveOf(name), -1) << name;
  }
  EXPECT_EQ(DriveOf("file://" + std::string(600, '\\') + "all.png"), -1);
  for (const fake::Drive* drive : drives) EXPECT_EQ(drive->open_handles, 0);
}

TEST(FileStream, NeverReadsOrSeeksPastTheEnd) {
  const Bytes digits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  fake::AddDrive().files[u"digits"] = digits;
  FileStream streams[] = {FileStream(digits), *FileOpen("file://digits")};
  for (FileStream& stream : streams) {
    Bytes buffer(7);
    EXPECT_EQ(stream.Seek(4, SeekOrigin::Start), Status::Success);
    EXPECT_EQ(stream.Read(buffer), 0u);
    EXPECT_TRUE(IsError(stream.Seek(7, SeekOrigin::Current)));
    EXPECT_EQ(stream.Seek(1, SeekOrigin::Current), Status::Success);
    EXPECT_EQ(stream.Read(std::span(buffer).first(2)), 2u);
    EXPECT_EQ(buffer[1], 6);
    EXPECT_EQ(stream.Seek(0, SeekOrigin::End), Status::Success);
    EXPECT_EQ(stream.position(), 10u);
  }
}

}  // namespace
}  // namespace foyer
