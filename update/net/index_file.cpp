#include "update/net/index_file.h"

#include "platform/base/text.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kDateTag = "<release-date>";
constexpr std::string_view kPathTag = "<path>";
constexpr uint16_t kCenturyStart = 2000;
constexpr unsigned kDecimal = 10;

bool IsIndexBlank(char c) { return c == ' ' || c == '\t'; }

// From `at` to the end of its line, without the line feed.
std::string_view LineFrom(std::string_view text, size_t at) {
  const std::string_view rest = text.substr(at);
  return rest.substr(0, rest.find('\n'));
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsIndexBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The digits at the front, as far as they fit; none when the value overflows.
template <typename T>
std::optional<T> LeadingNumber(std::string_view& text) {
  T value = 0;
  for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
    const T digit = static_cast<T>(text.front() - '0');
    if (value > (static_cast<T>(~T{0}) - digit) / kDecimal) return std::nullopt;
    value = static_cast<T>(value * kDecimal + digit);
  }
  return value;
}

std::optional<uint64_t> ReadVersion(std::string_view line) {
  line = SkipBlanks(line);
  return LeadingNumber<uint64_t>(line);
}

// Day, month and year, each up to its "/" or the line's end; a field behind a missing "/" stays 0.
bool ReadDate(std::string_view line, IndexRelease& release) {
  line = SkipBlanks(line);
  const auto day = LeadingNumber<uint8_t>(line);
  if (!day) return false;
  release.day = *day;
  if (!line.starts_with('/')) return true;
  line.remove_prefix(1);
  const auto month = LeadingNumber<uint8_t>(line);
  if (!month) return false;
  release.month = *month;
  if (!line.starts_with('/')) return true;
  line.remove_prefix(1);
  const auto year = LeadingNumber<uint16_t>(line);
  if (!year) return false;
  release.year = static_cast<uint8_t>(*year - kCenturyStart);
  return true;
}

// The value starts at the line's first "\", or at its first "/" when it has none, and is split at its last
// separator into the folder and the name.
bool ReadPath(std::string_view line, IndexRelease& release) {
  while (!line.empty() && (line.back() == '\r' || IsIndexBlank(line.back()))) line.remove_suffix(1);
  size_t start = line.find('\\');
  if (start == std::string_view::npos) start = line.find('/');
  if (start == std::string_view::npos) return Log("GetPath: can't find symbol"), false;
  const std::string_view value = line.substr(start);
  const size_t split = value.find_last_of("\\/");
  const std::string_view folder = value.substr(0, split);
  const std::string_view name = value.substr(split + 1);
  if (name.empty() || folder.size() + 1 + name.size() > kMaxDownloadPath) return false;
  release.path = ToUtf16(folder);
  release.name = ToUtf16(name);
  Log("Rom path is %s", release.path);
  Log("Rom name is %s", release.name);
  return true;
}

}  // namespace

std::optional<IndexSummary> ParseIndex(std::string_view text) {
  std::optional<IndexSummary> summary;
  size_t at = 0;
  for (size_t read = 0; read < kMaxIndexReleases; ++read) {
    const size_t version_at = text.find(kVersionTag, at);
    if (version_at == std::string_view::npos) {
      Log("can't find <version>");
      break;
    }
    IndexRelease release;
    const auto version = ReadVersion(LineFrom(text, version_at + kVersionTag.size()));
    if (!version) break;
    release.version = *version;
    Log("Version=%04d", release.version);

    const size_t date_at = text.find(kDateTag, version_at + kVersionTag.size());
    if (date_at == std::string_view::npos) {
      Log("can't find <release-date>");
      break;
    }
    if (!ReadDate(LineFrom(text, date_at + kDateTag.size()), release)) break;
    Log("Day=%d    Month=%d    Year=%d", release.day, release.month, release.year);

    const size_t path_at = text.find(kPathTag, date_at + kDateTag.size());
    if (path_at == std::string_view::npos) {
      Log("can't find <path>");
      break;
    }
    at = path_at + kPathTag.size();
    if (!ReadPath(LineFrom(text, at), release)) continue;

    if (!summary) summary.emplace(IndexSummary{release, 0});
    if (release.version > summary->newest.version) {
      Log("Now version is :%04d", release.version);
      summary->newest = std::move(release);
    }
    ++summary->releases;
  }
  return summary;
}

}  // namespace foyer
