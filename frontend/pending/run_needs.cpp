// What the setup run needs of the dialogs, which are built beside it.
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/message_box.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

}  // namespace

void BuildConfirmPopup() { Missing(__func__); }
void BuildOptionPopup() { Missing(__func__); }
void BuildProgressBox() { Missing(__func__); }
Status ShowMessageBoxText(std::u16string_view, std::u16string_view, MessageBoxType, uint8_t*) {
  Missing(__func__);
  return Status::Unsupported;
}
Status PostServicesProgress(ProgressBoxAction, const char16_t*, const char16_t*, const char16_t*, size_t,
                            void**, PostKey*) {
  Missing(__func__);
  return Status::Unsupported;
}

}  // namespace foyer
