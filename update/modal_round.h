#pragma once

namespace foyer {

// Runs one round of the modal loop, so that a long operation is seen to move.
void RunOneModalRound();

}  // namespace foyer

#include "platform/protocols/key_code_input.h"

namespace foyer {

// The key that the toolkit is handling now.
const KeyRecord& CurrentKeyRecord();
// Runs a modal loop until QuitCurrentModalLoop.
void RunModalLoopUntilQuit();
// Ends the innermost modal loop.
void QuitCurrentModalLoop();

}  // namespace foyer
