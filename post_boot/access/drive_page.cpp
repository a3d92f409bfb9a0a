#include "post_boot/access/drive_page.h"

#include <cstring>

#include "engine/forms/control_values.h"
#include "engine/message_box.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "platform/protocols/board_variables.h"
#include "post_boot/access/drive_table.h"
#include "strings/access.h"

namespace foyer {
namespace {

size_t gSelectedDrive = 0;

// The state words of a variable of any size.
HddSecurityStatus ParseStatus(ByteSpan bytes) {
  HddSecurityStatus status{};
  if (!bytes.empty())
    std::memcpy(&status, bytes.data(), std::min(bytes.size(), offsetof(HddSecurityStatus, user_password)));
  return status;
}

DrivePasswordKind KindOf(const ControlRecord& question) {
  const bool user = GetControlVarOffset(question) == offsetof(HddSecurityStatus, user_password);
  return user ? DrivePasswordKind::User : DrivePasswordKind::Master;
}

void Store(const HddSecurityStatus& status) {
  WriteVariable(kDriveStatusVariable, kVolatileBootOnly, BytesOf(status));
}

}  // namespace

void ResetHddSecurityVariable(size_t drive_count) {
  HddSecurityStatus status{};
  status.drive_count = static_cast<uint16_t>(drive_count);
  Store(status);
}

void GetHddSecurityStatus(HddSecurityStatus& status, size_t drive) {
  const HddSecurityDeviceRecord* record = GetHddSecurityDevice(drive);
  if (!record) return;
  gSelectedDrive = drive;
  const Flags<DriveState> state = GetDriveState(*record);
  const Flags<DrivePasswordFlag> passwords = GetDrivePasswordFlags(*record);
  status.supported = state.Has(DriveState::Supported);
  status.enabled = state.Has(DriveState::Enabled);
  status.locked = state.Has(DriveState::Locked);
  status.frozen = state.Has(DriveState::Frozen);
  status.user_password_set = passwords.Has(DrivePasswordFlag::UserSet);
  status.master_password_set = passwords.Has(DrivePasswordFlag::MasterSet);
  status.master_password_editable =
      status.locked || record->unlocked_with_master || !status.user_password_set;
  if (ReadVariableByte(kBoardItemVariable, ToUnderlying(BoardItem::DriveSecurityFlag)) == 1)
    status.board_flag = status.master_password_set;
}

StringId UpdateHddSecurityVariable(size_t drive) {
  const HddSecurityDeviceRecord* record = GetHddSecurityDevice(drive);
  if (!record) return 0;
  HddSecurityStatus status = ParseStatus(ReadVariable(kDriveStatusVariable).value_or({}));
  GetHddSecurityStatus(status, drive);
  Store(status);
  return record->label;
}

void RefreshHddSecurityStatus() {
  const Bytes working = GetCachedVariableCopy(var::kDriveSecurity);
  if (working.empty()) return;
  HddSecurityStatus status = ParseStatus(working);
  GetHddSecurityStatus(status, gSelectedDrive);
  WriteQuestionValue(var::kDriveSecurity, 0, BytesOf(status));
}

Status CheckHddPassword(const ControlRecord& question, std::u16string_view text, DrivePasswordCheck check) {
  const Bytes working = GetCachedVariableCopy(var::kDriveSecurity);
  if (working.empty()) return Status::NotFound;
  const HddSecurityStatus status = ParseStatus(working);
  const DrivePasswordKind kind = KindOf(question);
  if (!status.enabled || (kind == DrivePasswordKind::Master && !status.master_password_set))
    return Status::Unsupported;
  if (check != DrivePasswordCheck::Unlock) return Status::Success;

  HddSecurityDeviceRecord* drive = GetHddSecurityDevice(gSelectedDrive);
  return drive && !IsError(UnlockHddWithPassword(text, *drive, kind)) ? Status::Success : Status::Unsupported;
}

Status StoreHddPassword(const ControlRecord& question, std::u16string_view text) {
  if (question.variable != var::kDriveSecurity) return Status::Unsupported;
  return SetHddPassword(gSelectedDrive, text, KindOf(question)) ? Status::Success : Status::AccessDenied;
}

bool SetHddPassword(size_t drive, std::u16string_view text, DrivePasswordKind kind) {
  if (HddSecurityDeviceRecord* record = GetHddSecurityDevice(drive))
    return !IsError(ChangeDrivePassword(text, *record, kind));

  ShowNotice({}, OwnText(str::kDrivePasswordUnsupported));
  return false;
}

}  // namespace foyer
