#include "update/net/index_file.h"

#include <gtest/gtest.h>

namespace foyer {
namespace {

std::string Release(std::string_view version, std::string_view date, std::string_view path) {
  return std::string("<version> ").append(version) + "\r\n<release-date>\t" + std::string(date) +
         "\r\n<path> " + std::string(path) + "\r\n";
}

TEST(IndexFile, OffersTheNewestReleaseWithItsOwnPath) {
  const std::string text = Release("1001", "01/02/2018", "/pub/BIOS/Q1001.zip") +
                           Release("1201", "07/03/2019", "/pub/BIOS/Q1201.zip") +
                           Release("1101", "05/05/2018", "\\pub\\old\\Q1101.zip");
  const auto summary = ParseIndex(text);
  ASSERT_TRUE(summary);
  EXPECT_EQ(
      summary->newest,
      (IndexRelease{
          .version = 1201, .day = 7, .month = 3, .year = 19, .path = u"/pub/BIOS", .name = u"Q1201.zip"}));
  EXPECT_EQ(summary->releases, 3u);

  const auto backslashes = ParseIndex(Release("0042", "1/1/2020", "at \\pub\\old/Q.zip"));
  ASSERT_TRUE(backslashes);
  EXPECT_EQ(backslashes->newest.version, 42u);
  EXPECT_EQ(backslashes->newest.path, u"\\pub\\old");
  EXPECT_EQ(backslashes->newest.name, u"Q.zip");
}

TEST(IndexFile, TakesTheFieldsAsTheyAreWritten) {
  const auto unix_lines = ParseIndex("<version>7\n<release-date>3/4\n<path>/a/B.zip");
  ASSERT_TRUE(unix_lines);
  EXPECT_EQ(unix_lines->newest,
            (IndexRelease{.version = 7, .day = 3, .month = 4, .path = u"/a", .name = u"B.zip"}));
  const auto at_root = ParseIndex(Release("5", "", "/X.zip"));
  ASSERT_TRUE(at_root);
  EXPECT_EQ(at_root->newest.path, u"");
  EXPECT_EQ(at_root->newest.name, u"X.zip");
}

TEST(IndexFile, WithoutAWholeReleaseThereIsNone) {
  for (const std::string& text :
       {std::string(), std::string("not an index"),
        std::string("<version> 1201\r\n<release-date> 01/01/2019\r\n"),
        std::string("<version> 1201\r\n<path> /pub/A.zip\r\n"), Release("1201", "01/01/2019", "no separator"),
        Release("1201", "1/1/2019", "/pub/"), Release("99999999999999999999", "1/1/2019", "/A.zip"),
        Release("1201", "1/1/2019", "/" + std::string(kMaxDownloadPath, 'p') + "/A.zip")})
    EXPECT_FALSE(ParseIndex(text)) << text;
}

TEST(IndexFile, SkipsBrokenReleasesAndReadsTwentyAtMost) {
  const std::string text = Release("1300", "1/1/2019", "/pub/") + Release("1100", "1/1/2019", "/pub/B.zip") +
                           "<version> 1500\r\n<release-date> 1/1/2019\r\n";
  const auto summary = ParseIndex(text);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->newest.version, 1100u);
  EXPECT_EQ(summary->releases, 1u);

  std::string many;
  for (int version = 1; version <= 21; ++version)
    many += Release(std::to_string(version), "1/1/2019", "/p/A.zip");
  EXPECT_EQ(ParseIndex(many)->newest.version, 20u);
  EXPECT_EQ(ParseIndex(many)->releases, kMaxIndexReleases);
}

}  // namespace
}  // namespace foyer
