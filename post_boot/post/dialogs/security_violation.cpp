#include "post_boot/post/dialogs/security_violation.h"

#include "engine/boot_logo_table.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/console_output.h"
#include "platform/base/scope.h"
#include "post_boot/post/post_services.h"
#include "strings/common.h"
#include "strings/post.h"

namespace foyer {
namespace {

void ShowViolationBox() {
  SelectConsoleTextMode();
  ClearScreen();
  const StringId label = str::kOk;
  uint8_t button = 0;
  gPostServices.PostDisplayMessageBoxEx(
      OwnText(str::kSecureBootViolation).c_str(), OwnText(str::kInvalidSignature).c_str(), nullptr,
      MessageBoxStyle::Critical, MessageBoxType::Custom, &label, 1, nullptr, 0, &button, nullptr);
}

}  // namespace

void ShowSecurityViolationMessage(Status status) {
  if (status == Status::SecurityViolation) ShowViolationBox();
}

void ShowBootSecurityViolation(Status status) {
  if (status != Status::SecurityViolation && status != Status::AccessDenied) return;
  // With this status the box takes itself off the screen.
  const ScopedValue as_in_setup(gPostStatus, PostStatus::InSetup);
  ShowViolationBox();
  InvalidateBootLogoTable();
}

}  // namespace foyer
