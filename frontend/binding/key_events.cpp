#include "frontend/binding/key_events.h"

#include "frontend/binding/event_targets.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/setup_state.h"
#include "toolkit/app/application.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

// The characters that a password takes.
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kLastPrintable = 0x7E;
constexpr char16_t kRefusedCharacter = 0x2000;

}  // namespace

void UnusedKey(GuiNodeDescriptor* descriptor, WidgetEvent& event) {
  if (descriptor && descriptor->IsEngineItem() && descriptor->control &&
      descriptor->control->type == ControlType::Password) {
    const bool taken = (event.character >= kFirstPrintable && event.character <= kLastPrintable) ||
                       event.action == UiAction::Backspace;
    if (!taken) {
      event.character = kRefusedCharacter;
    } else if (CurrentRun().gPasswordDialogRoot && gShownTree == CurrentRun().gPasswordDialogRoot.get()) {
      TypeIntoPasswordEntry(*CurrentRun().gPasswordDialogRoot, *descriptor, event.character, event.action);
      return;
    }
  }
  if (descriptor && descriptor->IsVendor()) {
    switch (descriptor->kind) {
      case ElementKind::DialogKeyElement:
      case ElementKind::KeyReceiver:
        CallHandler(descriptor->vendor.event_handler, *descriptor);
        return;
      default:
        break;
    }
  }
  const KeyRecord& key = GetGuiApplication().GetKeyRecord();
  if (!gDialogOpen || key.scan_code == efi::ScanCode::F12) DispatchSetupHotKey(key);
}

}  // namespace foyer
