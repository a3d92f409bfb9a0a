// The files of the user-profile tool: profiles as the board's driver packs them, and the readable list of the
// settings beside them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/protocols/vendor_var_cache.h"
#include "platform/uefi/file.h"

namespace foyer {

enum class SaveError : uint8_t {
  None,
  CannotCreate,  // The drive takes no new file.
  CannotWrite,   // It took the file, but not all of it.
};

// Puts `bytes` under `path`, replacing a file of that name only once the new one is complete. A failure
// leaves the old file as it was.
SaveError ReplaceFile(std::span<const efi::Handle> volumes, std::u16string_view path, ByteSpan bytes);

// What the tool says after the driver applied a profile.
StringId ProfileResultText(ProfileResult result);

// One listed setting.
struct SettingLine {
  std::u16string prompt;
  std::u16string value;
};

// UTF-16LE with its byte-order mark: the time stamp, then "prompt [value]", each line ending in CR LF. Empty
// when there is no line.
Bytes BuildProfileSettingsText(std::span<const SettingLine> lines, const efi::Time& now);

}  // namespace foyer
