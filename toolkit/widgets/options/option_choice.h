#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/input/ui_action.h"

namespace foyer {

// Set while a message box, option popup or progress box is open. Choosing an option then answers the dialog.
inline bool gDialogOpen = false;
// The index of the option that was last chosen, in any list.
inline uint16_t gOptionChoice = 0;
// Set when that choice has ended a dialog.
inline bool gOptionChosen = false;

// Notes a choice. True when it has ended an open dialog's modal loop, and is not to be reported further.
bool AnswerDialogWithOption(size_t index);

// The option that Increment or Decrement leads to from `index`, with wrap-around. `count` is not 0.
size_t StepOption(size_t index, size_t count, UiAction action);

}  // namespace foyer
