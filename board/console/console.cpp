// Adds key-code input and console control to the platform's console.
#include "board/console/keyboard.h"
#include "platform/protocols/console_control.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/protocols/simple_text_output.h"

namespace board {
namespace {

using namespace foyer;

ScreenMode gScreenMode = ScreenMode::Text;

bool HasGraphics() { return LocateProtocol<efi::GraphicsOutputProtocol>() != nullptr; }

Status GetMode(ConsoleControlProtocol*, ScreenMode* mode, bool* graphics_present, bool* input_locked) {
  if (!mode) return Status::InvalidParameter;
  *mode = gScreenMode;
  if (graphics_present) *graphics_present = HasGraphics();
  if (input_locked) *input_locked = IsKeyboardLocked();
  return Status::Success;
}

// Text still shows in graphics mode, since most boot loaders print without knowing this protocol.
Status SetMode(ConsoleControlProtocol*, ScreenMode mode) {
  if (mode != ScreenMode::Text && mode != ScreenMode::Graphics) return Status::InvalidParameter;
  if (mode == ScreenMode::Graphics) {
    if (!HasGraphics()) return Status::Unsupported;
    if (gST->con_out) gST->con_out->EnableCursor(gST->con_out, false);
  }
  gScreenMode = mode;
  return Status::Success;
}

Status LockStdIn(ConsoleControlProtocol*, const char16_t* password) {
  if (!password) return Status::InvalidParameter;
  LockKeyboard(password);
  return Status::Success;
}

ConsoleControlProtocol gConsoleControl = {GetMode, SetMode, LockStdIn};

Status Install() {
  if (const Status status = InstallKeyCodeInput(); IsError(status))
    Log("Console: no key-code input: %r", status);
  if (const Status status = InstallProtocol(gConsoleControl); IsError(status))
    Log("Console: no console control: %r", status);
  // Either protocol is of use without the other, so the driver stays.
  return Status::Success;
}

}  // namespace
}  // namespace board

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return board::Install(); }
