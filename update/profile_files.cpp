#include "update/profile_files.h"

#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/uefi/log.h"
#include "strings/update.h"
#include "update/tool_folder.h"

namespace foyer {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr std::u16string_view kLineEnd = u"\r\n";
// The new file is written under this name beside the old one.
constexpr std::u16string_view kPartialSuffix = u".new";

std::u16string_view BaseName(std::u16string_view path) { return path.substr(path.find_last_of(u'\\') + 1); }

}  // namespace

SaveError ReplaceFile(std::span<const efi::Handle> volumes, std::u16string_view path, ByteSpan bytes) {
  const std::u16string partial = std::u16string(path) + std::u16string(kPartialSuffix);
  if (auto stale = OpenToolPath(volumes, partial, efi::FileMode::ReadWrite)) stale->Delete();
  auto file = OpenToolPath(volumes, partial, efi::FileMode::Create);
  if (!file) {
    Log("Profile: cannot create %s: %r", partial, file.status());
    return SaveError::CannotCreate;
  }
  if (const Status status = file->Write(bytes); IsError(status)) {
    Log("Profile: cannot write %s: %r", partial, status);
    file->Delete();
    return SaveError::CannotWrite;
  }
  if (auto old = OpenToolPath(volumes, path, efi::FileMode::ReadWrite)) {
    if (const Status status = old->Delete(); IsError(status)) {
      Log("Profile: cannot replace %s: %r", path, status);
      file->Delete();
      return SaveError::CannotWrite;
    }
  }
  if (const Status status = file->Rename(BaseName(path)); IsError(status)) {
    Log("Profile: cannot name %s: %r", path, status);
    return SaveError::CannotWrite;
  }
  return SaveError::None;
}

StringId ProfileResultText(ProfileResult result) {
  switch (result) {
    case ProfileResult::Success:
      return str::kProfileLoaded;
    case ProfileResult::Damaged:
      return str::kProfileDamaged;
    case ProfileResult::OtherPlatform:
      return str::kProfileOtherPlatform;
    case ProfileResult::OtherCpuFamily:
      return str::kProfileOtherCpuFamily;
    case ProfileResult::OtherVersion:
      return str::kProfileOtherVersion;
  }
  return str::kProfileUnknownError;
}

Bytes BuildProfileSettingsText(std::span<const SettingLine> lines, const efi::Time& now) {
  if (lines.empty()) return {};
  ByteWriter text;
  text.U16(kByteOrderMark)
      .Utf16(Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour, now.minute,
                    now.second))
      .Utf16(kLineEnd);
  for (const SettingLine& line : lines)
    text.Utf16(Format(u"%s [%s]", line.prompt, line.value)).Utf16(kLineEnd);
  return text.Take();
}

}  // namespace foyer
