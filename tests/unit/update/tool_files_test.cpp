/*
 * Checks the parts of the file tools that need no screen: the path built while folders are
 * entered, listing and replacing files on a drive, and the texts for profiles. The path tests work
 * on plain strings. The drive tests give the functions a list with one volume handle, so fs0:
 * names the fake drive and fs1: names nothing, and they set and read back that drive's contents
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/byte_writer.h"
#include "strings/update.h"
#include "tests/support/firmware/drives.h"
#include "update/profile_files.h"
#include "update/tool_folder.h"

namespace foyer {
namespace {

TEST(ToolFolder, MovesWithinItsBuffer) {
  ToolFolder folder;
  EXPECT_TRUE(folder.Enter(u"A"));
  EXPECT_TRUE(folder.Enter(u"B"));
  EXPECT_EQ(folder.path(), u"fs0:\\A\\B\\");
  folder.Enter(u"..");
  EXPECT_EQ(folder.path(), u"fs0:\\A\\");
  folder.Enter(u"..");
  folder.Enter(u"..");
  EXPECT_EQ(folder.path(), u"fs0:\\");

  // With 5 characters in the root path and one kept for the closing backslash, this name fills the
  // path to exactly kMaxToolPathLength. From there both a folder and a file name must be refused
  // and the path left as it was.
  const std::u16string name(kMaxToolPathLength - folder.path().size() - 1, u'x');
  EXPECT_TRUE(folder.Enter(name));
  EXPECT_EQ(folder.path().size(), kMaxToolPathLength);
  EXPECT_FALSE(folder.Enter(u"y"));
  EXPECT_FALSE(folder.FilePath(u"z.CAP"));
  EXPECT_EQ(folder.path().size(), kMaxToolPathLength);
  folder.SetVolume(12);
  EXPECT_EQ(*folder.FilePath(u"BIOS.CAP"), u"fs12:\\BIOS.CAP");
}

TEST(ToolFolder, ReadsTheVolumeNumber) {
  // Missing digits count as 0, a bare number needs no prefix, and a number too large for size_t
  // becomes SIZE_MAX instead of wrapping round to some real volume.
  const std::pair<std::u16string_view, size_t> paths[] = {
      {u"fs12:\\a\\b.cap", 12}, {u"fs:\\x", 0}, {u"7", 7}, {u"fs99999999999999999999999:\\", SIZE_MAX}};
  for (const auto& [path, number] : paths) EXPECT_EQ(ParseVolumeNumber(path), number);
}

class ToolFiles : public testing::Test {
 protected:
  ToolFiles() : drive_(fake::AddDrive()), volumes_{drive_.handle} {}

  // A missing file reads as the single byte 9, which no test stores. Asking count() first matters,
  // since operator[] would add the name and upset the checks on files.size().
  Bytes Stored(const std::u16string& name) {
    return drive_.files.count(name) ? drive_.files[name] : Bytes{9};
  }

  // Must stay declared before volumes_, whose initializer reads drive_.handle.
  fake::Drive& drive_;
  efi::Handle volumes_[1];
};

TEST_F(ToolFiles, ListsFoldersAndTheWantedFiles) {
  // The two spellings are looked for anywhere in the name and by exact case: x.cap.bak is listed,
  // BIOS.Cap is not.
  drive_.files = {{u"BIOS.CAP", Bytes(5)}, {u"x.cap.bak", {}}, {u"BIOS.Cap", {}}, {u"notes.txt", {}}};
  drive_.folders = {u"old"};
  const auto entries = ListToolFolder(volumes_, u"fs0:\\", u".CAP", u".cap");
  ASSERT_TRUE(entries);
  std::vector<std::u16string> names;
  for (const FolderEntry& entry : *entries) names.push_back(entry.name);
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"BIOS.CAP", u"old", u"x.cap.bak"}));
  EXPECT_FALSE(ListToolFolder(volumes_, u"fs1:\\", u".CAP", u".cap"));

  const FolderEntry file{u"BIOS.CAP", false, 4194784, {2024, 3, 7, 9, 5}};
  EXPECT_EQ(FolderLine(file), u"03/07/2024 09:05        4194784        BIOS.CAP");
  EXPECT_EQ(FolderLine({u"old", true, 0, {2019, 12, 1, 23, 0}}),
            u"12/01/2019 23:00          <DIR>        old");
}

TEST_F(ToolFiles, ReplacesAFileOnlyWithACompleteOne) {
  const Bytes old_profile(40, 1), profile(20, 2);
  drive_.files = {{u"A\\p.CMO", old_profile}};
  drive_.folders = {u"A"};
  EXPECT_EQ(ReplaceFile(volumes_, u"fs0:\\A\\p.CMO", profile), SaveError::None);
  EXPECT_EQ(Stored(u"A\\p.CMO"), profile);  // No tail of the longer file is left.
  EXPECT_EQ(drive_.files.size(), 1u);

  // The 100 new bytes exceed the 30 allowed, so the write fails midway. The old 20 bytes must
  // survive and no partial second file may remain.
  drive_.capacity = 30;
  EXPECT_EQ(ReplaceFile(volumes_, u"fs0:\\A\\p.CMO", Bytes(100, 3)), SaveError::CannotWrite);
  EXPECT_EQ(Stored(u"A\\p.CMO"), profile);
  EXPECT_EQ(drive_.files.size(), 1u);

  drive_.read_only = true;
  EXPECT_EQ(ReplaceFile(volumes_, u"fs0:\\A\\p.CMO", old_profile), SaveError::CannotCreate);
  EXPECT_EQ(Stored(u"A\\p.CMO"), profile);
}

TEST(Profiles, NamesEveryResult) {
  const std::pair<int64_t, StringId> results[] = {
      {0, str::kProfileLoaded},          {-1, str::kProfileDamaged},      {-2, str::kProfileOtherPlatform},
      {-3, str::kProfileOtherCpuFamily}, {-4, str::kProfileOtherVersion}, {-5, str::kProfileUnknownError},
      {7, str::kProfileUnknownError}};
  for (const auto& [result, text] : results)
    EXPECT_EQ(ProfileResultText(ProfileResult{result}), text) << result;
}

TEST(Profiles, WritesTheSettingsAsUtf16Lines) {
  const SettingLine lines[] = {{u"Boot Mode", u"UEFI"}, {u"Fan", u"50"}};
  const Bytes text = BuildProfileSettingsText(lines, {2024, 3, 7, 9, 5, 1});
  const Bytes expected =
      ByteWriter().U16(0xFEFF).Utf16(u"[2024/03/07 09:05:01]\r\nBoot Mode [UEFI]\r\nFan [50]\r\n").Take();
  EXPECT_EQ(text, expected);
  // Without settings there is no text at all, not even the byte order mark or the date line.
  EXPECT_TRUE(BuildProfileSettingsText({}, {}).empty());
}

}  // namespace
}  // namespace foyer
