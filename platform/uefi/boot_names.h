// What a boot manager and Foyer both know by name.
#pragma once

#include <string_view>

#include "platform/uefi/variable.h"

namespace foyer {

inline constexpr VariableName kBootOrderVariable{u"BootOrder", efi::kGlobalVariableGuid};
inline constexpr VariableName kBootNextVariable{u"BootNext", efi::kGlobalVariableGuid};

// What a volume boots when no file is named.
inline constexpr std::u16string_view kRemovableMediaBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

}  // namespace foyer
