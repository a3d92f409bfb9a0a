#include "toolkit/widgets/options/option_choice.h"

#include "toolkit/app/application.h"

namespace foyer {

bool AnswerDialogWithOption(size_t index) {
  gOptionChoice = static_cast<uint16_t>(index);
  if (!gDialogOpen) return false;
  gOptionChosen = true;
  GetGuiApplication().QuitModalLoop();
  return true;
}

size_t StepOption(size_t index, size_t count, UiAction action) {
  if (action == UiAction::Increment) return index + 1 < count ? index + 1 : 0;
  return index > 0 && index < count ? index - 1 : count - 1;
}

}  // namespace foyer
