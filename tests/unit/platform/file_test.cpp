#include "platform/uefi/file.h"

#include <gtest/gtest.h>

#include "tests/support/firmware/drives.h"

namespace foyer {
namespace {

TEST(File, IsCreatedRenamedListedAndDeleted) {
  fake::Drive& drive = fake::AddDrive();
  drive.files[u"Logs\\old.txt"] = {1};
  drive.capacity = 5;
  {
    auto file = File::Open(drive.handle, u"\\logs\\new.tmp", efi::FileMode::Create);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write(Bytes{1, 2, 3}), Status::Success);
    EXPECT_EQ(file->Write(Bytes{4, 5}), Status::VolumeFull);
    EXPECT_EQ(file->Resize(2), Status::Success);
    EXPECT_TRUE(IsError(file->Rename(u"OLD.txt")));
    EXPECT_EQ(file->Rename(u"a longer name.txt"), Status::Success);
    EXPECT_EQ(drive.files[u"Logs\\a longer name.txt"], (Bytes{1, 2}));

    EXPECT_EQ(file->Delete(), Status::Success);
    std::vector<std::u16string> names;
    for (const FileEntry& entry : *File::Open(drive.handle, u"Logs")->List()) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u".", u"..", u"old.txt"}));
  }
  EXPECT_EQ(drive.open_handles, 0);
}

}  // namespace
}  // namespace foyer
