// The update server's index of the firmware releases for one board.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foyer {

// A download path is built from a release's path, "/" and its name, and must fit the update flow's buffer.
inline constexpr size_t kMaxDownloadPath = 99;
inline constexpr size_t kMaxIndexReleases = 20;

struct IndexRelease {
  uint64_t version = 0;
  uint8_t day = 0;
  uint8_t month = 0;
  uint8_t year = 0;     // Since 2000, modulo 256.
  std::u16string path;  // Of the folder, without the separator at its end.
  std::u16string name;

  bool operator==(const IndexRelease&) const = default;
};

struct IndexSummary {
  IndexRelease newest;  // With its own date and path.
  size_t releases = 0;  // Whole ones, of the first `kMaxIndexReleases` read.
};

// Each release is a "<version>", a "<release-date>" (day/month/year) and a "<path>" line, in this order. A
// release without a path, or whose download path would be too long, is no candidate. None when the text holds
// no whole release.
std::optional<IndexSummary> ParseIndex(std::string_view text);

}  // namespace foyer
