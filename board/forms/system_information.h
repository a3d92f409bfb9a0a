#pragma once

namespace board {

// Fills in the rows that describe the firmware, the processor and the memory.
void ShowSystemInformation();

}  // namespace board
