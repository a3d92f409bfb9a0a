#include "post_boot/access/setup_password.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/strings/console_font.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/saved_screen.h"
#include "engine/values/setup_variables.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/password_policy.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "post_boot/access/password_field.h"
#include "post_boot/access/prompt_keys.h"
#include "post_boot/access/secret.h"
#include "post_boot/post/dialogs/password_prompt.h"
#include "post_boot/post/ui_override.h"
#include "strings/access.h"

namespace foyer {
namespace {

constexpr uint32_t kCheckingPasswordCode = 0x03051006;
constexpr uint32_t kInvalidPasswordCode = 0x03051001;

constexpr size_t kTries = 3;

// Empty when the variable has the wrong size.
ByteSpan FieldOf(ByteSpan variable, InstalledPassword password) {
  if (variable.size() != kPasswordVariableSize) return {};
  return variable.subspan(password == InstalledPassword::User ? 0 : kPasswordFieldSize, kPasswordFieldSize);
}

// A lone user password gives full access: nobody else could.
AccessLevel LevelGrantedBy(std::u16string_view text) {
  const Bytes variable = ReadPasswordVariable();
  const ByteSpan administrator = FieldOf(variable, InstalledPassword::Administrator);
  if (VerifyPassword(text, administrator)) return AccessLevel::Full;
  if (!VerifyPassword(text, FieldOf(variable, InstalledPassword::User))) return AccessLevel::None;
  return IsPasswordSet(administrator) ? AccessLevel::User : AccessLevel::Full;
}

AccessLevel AskUntilGranted(size_t& tries, CellPosition entry, size_t width) {
  while (tries > 0) {
    Secret<char16_t, kMaxPasswordLength> text;
    const Status status = ReadPostPassword(text.buffer(), entry);
    if (status == Status::Aborted) continue;
    if (IsError(status)) break;
    if (const AccessLevel level = LevelGrantedBy(text.view()); level != AccessLevel::None) return level;
    --tries;
    ShowPostErrorBox(width, str::kInvalidPassword, entry, /*wait_for_enter=*/tries > 0);
  }
  return AccessLevel::None;
}

AccessLevel AskOverride(const PostUiOverrideProtocol& board_ui, PostPasswordCheck check, size_t& tries) {
  const uint32_t answer = board_ui.CheckPassword(check, &tries, nullptr);
  // An answer that names no level grants none.
  const bool known = answer == ToUnderlying(AccessLevel::User) || answer == ToUnderlying(AccessLevel::Full);
  const AccessLevel level = known ? static_cast<AccessLevel>(answer) : AccessLevel::None;
  SetSystemAccessLevel(level);
  return level;
}

void DemandPassword(PostPasswordCheck check) {
  size_t tries = kTries;
  const PostUiOverrideProtocol* board_ui = FindPostUiOverride();
  if ((board_ui ? AskOverride(*board_ui, check, tries) : CheckSetupPassword(tries)) != AccessLevel::None)
    return;
  Log("No valid password was given: halted");
  DiscardKeysForever();
}

}  // namespace

Flags<InstalledPassword> GetInstalledPasswords() {
  const Bytes variable = ReadPasswordVariable();
  Flags<InstalledPassword> installed;
  for (const InstalledPassword password : {InstalledPassword::User, InstalledPassword::Administrator})
    installed.Set(password, IsPasswordSet(FieldOf(variable, password)));
  return installed;
}

Bytes ReadPasswordVariable() {
  const Bytes working = GetCachedVariableCopy(var::kPasswords);
  return working.size() == kPasswordVariableSize ? working : GetSetupVariable(var::kPasswords);
}

AccessLevel CheckSetupPassword(size_t& tries) {
  SignalProtocolNotify(kCheckStartedGuid);
  ReportStatusCode(efi::StatusCodeType::Progress, kCheckingPasswordCode);
  DrainKeysBeforePrompt();
  SavedScreen screen = SaveScreen();

  const size_t width = std::max(kMaxPasswordLength, GetStringCellWidth(gOwnHiiHandle, str::kInvalidPassword));
  const CellPosition entry = ShowPostMessageWindow(str::kEnterPassword, width);
  const AccessLevel level = AskUntilGranted(tries, entry, width);

  if (level != AccessLevel::None) {
    ClearScreen();
    FlushScreenLines();
    SetSystemAccessLevel(level);
    SignalProtocolNotify(level == AccessLevel::Full ? kFullAccessGuid : kUserAccessGuid);
  } else {
    SignalProtocolNotify(kCheckFailedGuid);
    ReportStatusCode(efi::StatusCodeType::MajorError, kInvalidPasswordCode);
    ShowPostErrorBox(width, str::kInvalidPassword, entry, /*wait_for_enter=*/false);
  }
  SignalProtocolNotify(kCheckEndedGuid);
  // Only the image goes back: after a failure the message stays on the screen.
  gScreenBuffer = *screen;
  return level;
}

void SetSystemAccessLevel(AccessLevel level) {
  gSystemAccessLevel = level;
  if (level == AccessLevel::None) return;
  const uint8_t user_only = level == AccessLevel::User;
  WriteVariable(kSystemAccessVariable, kVolatileBootOnly, BytesOf(user_only));
}

uint8_t CheckUserPasswordAtPost() {
  if (gSystemAccessLevel == AccessLevel::None && GetInstalledPasswords().Has(InstalledPassword::User))
    DemandPassword(PostPasswordCheck::User);
  return 0;
}

void CheckAdminPasswordAtPost() {
  if (gSystemAccessLevel != AccessLevel::None) return;
  if (GetInstalledPasswords().Has(InstalledPassword::Administrator)) {
    DemandPassword(PostPasswordCheck::Administrator);
  } else {
    SetSystemAccessLevel(AccessLevel::Full);
  }
}

uint8_t CheckUserPasswordHook() {
  const auto* policy = LocateProtocol<PasswordPolicyProtocol>();
  const bool skip = policy && policy->skip_post_check != 0 && policy->check_anyway != 1 &&
                    ReadVariableByte(kForceUserCheckVariable, 0).value_or(0) == 0;
  return skip ? 0 : CheckUserPasswordAtPost();
}

}  // namespace foyer
