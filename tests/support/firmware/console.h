// The keyboard and the text console.
#pragma once

#include <deque>

#include "platform/uefi/protocols/simple_text_input.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

// The keys that wait to be read.
inline std::deque<efi::KeyData> gKeys;
void PressKey(efi::ScanCode scan_code, Flags<efi::ShiftState> shift = {});
void PressKey(char16_t character, Flags<efi::ShiftState> shift = {});
void Type(std::u16string_view text);

struct Cell {
  char16_t character = ' ';
  uint8_t attribute = 0;
};
// The text screen by row and column. Mode 0 is 80 x 25 and mode 2 is 100 x 31.
inline std::vector<std::vector<Cell>> gCells;
// The rows, each ended by a line feed.
std::u16string ConsoleText();

void StartConsole();

}  // namespace fake
