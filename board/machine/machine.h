// What the machine says of itself, for the board drivers that show it.
#pragma once

#include <cstdint>
#include <string>

namespace board {

// The processor's brand string, without the blanks around it.
std::string ProcessorName();

// The memory that the memory map lists, rounded up to whole modules.
uint64_t InstalledMemoryMegabytes();

}  // namespace board
