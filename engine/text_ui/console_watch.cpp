#include "engine/text_ui/console_watch.h"

#include "platform/uefi/services.h"

namespace foyer {
namespace {

using Console = efi::SimpleTextOutputProtocol;

ConsoleWatch* gInnermostWatch = nullptr;
// The console's own operations, which the outermost watch keeps while its hooks stand in for them.
Console gOriginal{};

}  // namespace

struct ConsoleWatchHooks {
  static const Console& Original() { return gOriginal; }
  static void Note() {
    for (ConsoleWatch* watch = gInnermostWatch; watch; watch = watch->outer_) watch->used_ = true;
  }

  static Status OutputString(Console* self, const char16_t* text) {
    Note();
    return Original().OutputString(self, text);
  }
  static Status ClearScreen(Console* self) {
    Note();
    return Original().ClearScreen(self);
  }
  static Status SetMode(Console* self, size_t mode) {
    Note();
    return Original().SetMode(self, mode);
  }
  static Status SetCursorPosition(Console* self, size_t column, size_t row) {
    Note();
    return Original().SetCursorPosition(self, column, row);
  }
  static Status EnableCursor(Console* self, bool visible) {
    Note();
    return Original().EnableCursor(self, visible);
  }
};

// The operations that a watch takes over.
void UseOperations(efi::SimpleTextOutputProtocol& console, const efi::SimpleTextOutputProtocol& operations) {
  console.OutputString = operations.OutputString;
  console.ClearScreen = operations.ClearScreen;
  console.SetMode = operations.SetMode;
  console.SetCursorPosition = operations.SetCursorPosition;
  console.EnableCursor = operations.EnableCursor;
}

ConsoleWatch::ConsoleWatch() : outer_(gInnermostWatch) {
  gInnermostWatch = this;
  if (outer_ || !gST || !gST->con_out) return;
  console_ = gST->con_out;
  gOriginal = *console_;
  UseOperations(*console_, {.OutputString = ConsoleWatchHooks::OutputString,
                            .SetMode = ConsoleWatchHooks::SetMode,
                            .ClearScreen = ConsoleWatchHooks::ClearScreen,
                            .SetCursorPosition = ConsoleWatchHooks::SetCursorPosition,
                            .EnableCursor = ConsoleWatchHooks::EnableCursor});
}

ConsoleWatch::~ConsoleWatch() {
  gInnermostWatch = outer_;
  if (console_) UseOperations(*console_, gOriginal);
}

}  // namespace foyer
