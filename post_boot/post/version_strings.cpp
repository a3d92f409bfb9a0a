#include "post_boot/post/version_strings.h"

#include <string_view>

#include "build_settings.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/protocols/firmware_version.h"
#include "platform/uefi/protocol.h"
#include "strings/post.h"

namespace foyer {
namespace {

// The numbers are binary-coded decimals: the strings print them in hexadecimal.
struct SetupVersion {
  uint32_t major;
  uint32_t minor;
  uint32_t build;
  uint32_t year;
};

constexpr uint32_t DigitsAsHex(std::string_view digits) {
  uint32_t value = 0;
  for (const char digit : digits) value = value << 4 | static_cast<uint8_t>(digit - '0');
  return value;
}

constexpr std::string_view kBuildDate = settings::kBuildDate;
constexpr SetupVersion kBuiltInVersion{2, 0x17, 0x1246,
                                       DigitsAsHex(kBuildDate.substr(kBuildDate.rfind('/') + 1))};

// The numbers of a record such as "2.17.1246.2019".
struct RecordField {
  size_t offset;
  size_t digits;
};
constexpr size_t kRecordLength = std::string_view("2.17.1246.2019").size();
constexpr RecordField kMajorField{0, 1}, kMinorField{2, 2}, kBuildField{5, 4}, kYearField{10, 4};

SetupVersion ReadSetupVersion() {
  auto* const versions = LocateProtocol<FirmwareVersionProtocol>();
  const char* text = nullptr;
  if (!versions || IsError(versions->GetRecord(kSetupVersionRecord, &text))) return kBuiltInVersion;
  const std::string_view record = ViewOf(text);
  if (record.size() < kRecordLength) return kBuiltInVersion;
  const auto field = [&](RecordField at) { return DigitsAsHex(record.substr(at.offset, at.digits)); };
  return {field(kMajorField), field(kMinorField), field(kBuildField), field(kYearField)};
}

// A string that was filled before has no placeholders left, and stays as it is.
void FillInEveryLanguage(StringId id, FormatArguments numbers) {
  for (const LanguageEntry& language : Languages()) {
    const auto pattern = HiiGetString(gOwnHiiHandle, id, language.code);
    if (!pattern) return;
    HiiSetStringForLanguage(gOwnHiiHandle, id, language.code, FormatList(*pattern, numbers));
  }
}

}  // namespace

void UpdateVersionStrings() {
  const SetupVersion version = ReadSetupVersion();
  FillInEveryLanguage(str::kVersionLine, {version.major, version.minor, version.build, version.year});
}

void UpdateBuildStrings() {
  UpdateVersionStrings();
  FillInEveryLanguage(str::kTitleLine, {kBuiltInVersion.year});
}

}  // namespace foyer
