// What setup's drive-security page shows and does. It works on one drive at a time, the selected one.
#pragma once

#include <string_view>

#include "engine/model/records.h"
#include "platform/protocols/drive_security.h"
#include "platform/uefi/variable.h"

namespace foyer {

inline constexpr VariableName kDriveStatusVariable{u"IDESecDev", "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid};

// That variable. Every word after the first is 0 or 1.
struct HddSecurityStatus {
  uint16_t drive_count;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t user_password_set;
  uint16_t master_password_set;
  uint16_t master_password_editable;
  uint16_t board_flag;
  // The places of the page's two questions. Passwords go to the drive, and are never kept here.
  char16_t user_password[kMaxDrivePasswordLength];
  char16_t master_password[kMaxDrivePasswordLength];
};
static_assert(offsetof(HddSecurityStatus, user_password) == 18 && sizeof(HddSecurityStatus) == 146);

// Stores the count and zeros.
void ResetHddSecurityVariable(size_t drive_count);

// Selects a drive and fills in its state; does nothing beyond the last drive.
void GetHddSecurityStatus(HddSecurityStatus& status, size_t drive);

// Does so in the stored variable. Returns the drive's label among Foyer's strings, 0 beyond the last drive.
StringId UpdateHddSecurityVariable(size_t drive);

// Does so for the selected drive in the working values.
void RefreshHddSecurityStatus();

enum class DrivePasswordCheck : uint8_t { IsSet = 0, Unlock = 1 };

// Succeeds when the selected drive has the password that the question stands for and, for Unlock, takes the
// text. Otherwise Unsupported; NotFound without the working variable.
Status CheckHddPassword(const ControlRecord& question, std::u16string_view text, DrivePasswordCheck check);

// Sets that password, or removes it for an empty text. Unsupported for a question that is not a drive's, and
// for nothing else; AccessDenied when the drive did not take it.
Status StoreHddPassword(const ControlRecord& question, std::u16string_view text);

// The same for any drive. When there is no such drive it tells the user.
bool SetHddPassword(size_t drive, std::u16string_view text, DrivePasswordKind kind);

}  // namespace foyer
