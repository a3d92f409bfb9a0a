#include "post_boot/post/dialogs/dialog_backdrop.h"

#include "engine/state.h"
#include "engine/text_ui/console_output.h"
#include "post_boot/post/screen/text_console.h"

namespace foyer {

DialogBackdrop::DialogBackdrop(Restore restore) {
  if (restore == Restore::Always || IsLogoShown() || gInSetup) {
    pixels_ = TakeScreenSnapshot();
    text_ = SaveScreen();
  }
  MatchConsoleToScreen();
}

DialogBackdrop::~DialogBackdrop() {
  if (!text_) return;
  // The cells go back as well: a serial console has no pixels, and the next dialog must not count on this
  // one's cells being shown.
  gScreenBuffer = *text_;
  AddAllDirtyRows();
  FlushScreenLines();
  if (!pixels_) return;
  ShowScreenSnapshot(*pixels_);
  // The messages behind a logo are in the image but not on the screen.
  if (IsLogoShown()) NoteConsoleCleared();
}

}  // namespace foyer
