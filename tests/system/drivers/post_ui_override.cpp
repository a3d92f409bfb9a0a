// A board with POST dialogs of its own, which answer at once.
#include "platform/protocols/post_ui_override.h"

#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace {

using namespace foyer;

constexpr uint8_t kAnswer = 7;
const uint32_t* gSharedPostStatus = nullptr;

template <typename... Arguments>
Status Decline(Arguments...) {
  return Status::NoResponse;
}

Status DisplayMessageBox(const char16_t* title, const char16_t*, MessageBoxType, uint8_t* button) {
  Log("Override: message box '%s' at POST status %d", title, *gSharedPostStatus);
  *button = kAnswer;
  return Status::Success;
}

Status ShareItem(SharedEngineItem item, size_t, void*, void* second) {
  if (item == SharedEngineItem::PostStatus) gSharedPostStatus = static_cast<const uint32_t*>(second);
  return Status::Success;
}

PostUiOverrideProtocol gOverride = {
    .DisplayMessageBox = DisplayMessageBox,
    .InitProgressBar = Decline,
    .UpdateProgressBar = Decline,
    .DisplayInfoBox = Decline,
    .DisplayMenu = Decline,
    .DisplayMessageBoxEx = Decline,
    .DisplayProgressMessageBox = Decline,
    .DisplayTextBox = Decline,
    .ReadPassword = Decline,
    .ShowMessageWindow = [](StringId, size_t, size_t*, size_t*) {},
    .ShowErrorBox = [](size_t, StringId, size_t, size_t, bool) {},
    .SetImage = Decline,
    .ShareItem = ShareItem,
    .CheckPassword = [](PostPasswordCheck, size_t*, size_t*) { return 0u; },
};

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return InstallProtocol(gOverride); }
