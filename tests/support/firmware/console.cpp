/*
 * Plays the text console: keys come from the queue `gKeys`, and output lands in the grid `gCells`.
 * The three input protocols share that queue, one reader and one wait event, so a key taken
 * through one is gone for the others. The output protocol keeps its cursor, colours and mode
 * number in `mode`. StartConsole makes the event and the first blank screen before it installs the
 * protocols that need them.
 */
#include "tests/support/firmware/console.h"

#include <map>

#include "platform/protocols/key_code_input.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware/events.h"

namespace fake {
namespace {

using Output = efi::SimpleTextOutputProtocol;

// Mode 1 is left out though `max_mode` is 3, so a caller that tries each number meets one that is
// unsupported.
const std::map<size_t, std::pair<size_t, size_t>> kColumnsAndRows = {{0, {80, 25}}, {2, {100, 31}}};

efi::SimpleTextOutputMode mode{
    .max_mode = 3, .attribute = efi::TextAttribute(efi::TextColor::LightGray, efi::TextColor::Black)};

Status ReadKey(efi::SimpleTextInputExProtocol*, efi::KeyData* key) {
  // An empty queue moves the fake time on, so a loop that polls for a key still lets timers come
  // due.
  if (gKeys.empty()) return Advance(kPollTime), Status::NotReady;
  *key = gKeys.front();
  gKeys.pop_front();
  return Status::Success;
}

efi::SimpleTextInputProtocol input = {
    .Reset = [](auto*, bool) { return gKeys.clear(), Status::Success; },
    .ReadKeyStroke =
        [](auto*, efi::InputKey* key) {
          efi::KeyData data{};
          const Status status = ReadKey(nullptr, &data);
          *key = data.key;
          return status;
        },
};

efi::SimpleTextInputExProtocol input_ex = {
    .Reset = [](auto*, bool) { return gKeys.clear(), Status::Success; },
    .ReadKeyStrokeEx = ReadKey,
    .SetState = [](auto*, auto*) { return Status::Success; },
};

KeyCodeInputProtocol key_code_input = {
    .Reset = [](auto*, bool) { return gKeys.clear(), Status::Success; },
    .ReadKey =
        [](auto*, KeyRecord* key) {
          efi::KeyData data{};
          const Status status = ReadKey(nullptr, &data);
          *key = {data.key.scan_code, data.key.character, data.shift_state, data.toggle_state};
          return status;
        },
};

Cell Blank() { return {' ', static_cast<uint8_t>(mode.attribute)}; }

Status ClearScreen(Output*) {
  const auto [columns, rows] = kColumnsAndRows.at(mode.mode);
  // Rebuilt rather than wiped, because SetMode relies on this to give the grid its new size.
  gCells.assign(rows, std::vector(columns, Blank()));
  mode.cursor_column = mode.cursor_row = 0;
  return Status::Success;
}

void LineFeed() {
  // On the last of 25 rows, 24 becomes 25 and is set back; a blank row is added below and the top
  // one dropped, so the number of rows stays.
  if (++mode.cursor_row < std::ssize(gCells)) return;
  --mode.cursor_row;
  gCells.emplace_back(gCells[0].size(), Blank());
  gCells.erase(gCells.begin());
}

Status OutputString(Output*, const char16_t* text) {
  for (; *text; ++text) {
    // A carriage return moves only the column and a line feed only the row, so a new line takes
    // both.
    if (*text == '\r') {
      mode.cursor_column = 0;
    } else if (*text == '\n') {
      LineFeed();
    } else {
      gCells[mode.cursor_row][mode.cursor_column] = {*text, static_cast<uint8_t>(mode.attribute)};
      // The wrap comes at once: the 80th character of a row leaves the cursor at the start of the
      // next, and in the bottom corner it scrolls the screen.
      if (++mode.cursor_column == std::ssize(gCells[0])) mode.cursor_column = 0, LineFeed();
    }
  }
  return Status::Success;
}

Output output = {
    .Reset = [](Output* self, bool) { return self->SetMode(self, 0); },
    .OutputString = OutputString,
    .TestString = [](Output*, const char16_t*) { return Status::Success; },
    .QueryMode =
        [](Output*, size_t number, size_t* columns, size_t* rows) {
          if (!kColumnsAndRows.contains(number)) return Status::Unsupported;
          std::tie(*columns, *rows) = kColumnsAndRows.at(number);
          return Status::Success;
        },
    .SetMode =
        [](Output* self, size_t number) {
          if (!kColumnsAndRows.contains(number)) return Status::Unsupported;
          mode.mode = static_cast<int32_t>(number);
          return ClearScreen(self);
        },
    .SetAttribute =
        [](Output*, size_t attribute) {
          return mode.attribute = static_cast<int32_t>(attribute), Status::Success;
        },
    .ClearScreen = ClearScreen,
    .SetCursorPosition =
        [](Output*, size_t column, size_t row) {
          // Checked against the current grid, so the cursor that OutputString indexes with stays
          // inside.
          if (row >= gCells.size() || column >= gCells[0].size()) return Status::Unsupported;
          mode.cursor_column = static_cast<int32_t>(column);
          mode.cursor_row = static_cast<int32_t>(row);
          return Status::Success;
        },
    .EnableCursor = [](Output*, bool visible) { return mode.cursor_visible = visible, Status::Success; },
    .mode = &mode,
};

void Press(efi::InputKey key, Flags<efi::ShiftState> shift) {
  gKeys.push_back({key, shift | efi::ShiftState::Valid});
}

}  // namespace

void PressKey(efi::ScanCode scan_code, Flags<efi::ShiftState> shift) { Press({scan_code, 0}, shift); }
void PressKey(char16_t character, Flags<efi::ShiftState> shift) {
  Press({efi::ScanCode::None, character}, shift);
}

void Type(std::u16string_view text) {
  for (const char16_t character : text) PressKey(character);
}

std::u16string ConsoleText() {
  // Rows keep their trailing blanks: 80 by 25 gives 25 * 81 = 2025 characters.
  std::u16string text;
  for (const auto& row : gCells) {
    for (const Cell& cell : row) text += cell.character;
    text += '\n';
  }
  return text;
}

void StartConsole() {
  // Static, so that the callback can name the event without capturing it.
  static const Event key_waiting = *Event::CreateWait([] {
    if (!gKeys.empty()) key_waiting.Signal();
  });
  key_code_input.wait_for_key = input.wait_for_key = input_ex.wait_for_key = key_waiting.get();
  InstallProtocol(gST->console_in_handle, input);
  InstallProtocol(gST->console_in_handle, input_ex);
  InstallProtocol(gST->console_in_handle, key_code_input);
  gST->con_in = &input;

  // Gives `gCells` its rows, which OutputString and LineFeed index without a check.
  ClearScreen(&output);
  InstallProtocol(gST->console_out_handle, output);
  gST->con_out = &output;
}

}  // namespace fake
