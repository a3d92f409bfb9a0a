#include "engine/text_ui/saved_screen.h"

#include "engine/text_ui/console_output.h"

namespace foyer {

SavedScreen SaveScreen() { return std::make_unique<TextScreenBuffer>(gScreenBuffer); }

void RestoreScreen(SavedScreen saved) {
  if (!saved) return;
  gScreenBuffer = *saved;
  ForgetConsoleContents();
  AddAllDirtyRows();
  FlushScreenLines();
}

}  // namespace foyer
