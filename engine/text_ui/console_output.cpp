#include "engine/text_ui/console_output.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/graphics_screen.h"
#include "engine/text_ui/text_metrics.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/simple_text_output.h"

namespace foyer {
namespace {

// Skipping this many unchanged cells, or fewer, costs more than sending them.
constexpr size_t kShortRun = 10;

std::optional<Resolution> gConsoleResolution;

struct ConsoleSize {
  size_t columns = 0;
  size_t rows = 0;
};

std::optional<ConsoleSize> QueryConsoleMode(efi::SimpleTextOutputProtocol& console, int32_t mode) {
  ConsoleSize size;
  if (IsError(console.QueryMode(&console, mode, &size.columns, &size.rows))) return std::nullopt;
  return size;
}

// Sends the changes of one row after another, and remembers what it has set the console to.
class RowSender {
 public:
  explicit RowSender(efi::SimpleTextOutputProtocol& console) : console_(console) {}

  void SendRow(size_t row) {
    row_ = row;
    // A console scrolls when its very last cell is written.
    const size_t end = gScreenColumns - (row + 1 == gScreenRows ? 1 : 0);
    if (Unchanged(0, end)) return;
    HideConsoleCursor();
    cursor_column_.reset();
    for (size_t column = 0; column < end;) column = SendRun(column, RunEnd(column, end));
    gPreviousScreenBuffer[row] = cells();
  }

 private:
  const TextRow& cells() const { return gScreenBuffer[row_]; }
  const TextRow& shown() const { return gPreviousScreenBuffer[row_]; }
  size_t Next(size_t column) const { return column + (IsWideChar(cells()[column].character) ? 2 : 1); }

  bool Unchanged(size_t from, size_t to) const {
    return std::equal(cells().begin() + from, cells().begin() + to, shown().begin() + from);
  }

  // The end of the run of cells of one attribute that starts at `start`.
  size_t RunEnd(size_t start, size_t limit) const {
    size_t end = Next(start);
    while (end < limit && cells()[end].attribute == cells()[start].attribute) end = Next(end);
    return std::min(end, limit);
  }

  // Sends what is worth sending from the start of a run, and returns the column to go on at.
  size_t SendRun(size_t start, size_t end) {
    if (end - start <= kShortRun) return Output(start, end);
    size_t first_change = end;
    size_t after_last_change = start;
    for (size_t column = start; column < end; column = Next(column)) {
      if (cells()[column].attribute != shown()[column].attribute) return Output(start, end);
      const size_t next = std::min(Next(column), end);
      if (Unchanged(column, next)) continue;
      first_change = std::min(first_change, column);
      after_last_change = next;
    }
    if (first_change - start > kShortRun) return first_change;
    return Output(start, end - after_last_change > kShortRun ? after_last_change : end);
  }

  size_t Output(size_t start, size_t end) {
    std::array<char16_t, kMaxScreenColumns + 1> text{};
    size_t length = 0;
    for (size_t column = start; column < end; column = Next(column))
      text[length++] = cells()[column].character;

    if (attribute_ != cells()[start].attribute) console_.SetAttribute(&console_, cells()[start].attribute);
    attribute_ = cells()[start].attribute;
    if (cursor_column_ != start) console_.SetCursorPosition(&console_, start, row_);
    console_.OutputString(&console_, text.data());
    // Consoles disagree on how far a wide glyph moves their cursor.
    cursor_column_ = length == end - start ? std::optional(end) : std::nullopt;
    return end;
  }

  efi::SimpleTextOutputProtocol& console_;
  size_t row_ = 0;
  std::optional<TextAttribute> attribute_;
  std::optional<size_t> cursor_column_;
};

std::optional<int32_t> FindScreenSizedMode(efi::SimpleTextOutputProtocol& console) {
  for (int32_t mode = 0; mode < console.mode->max_mode; ++mode) {
    const auto size = QueryConsoleMode(console, mode);
    if (size && size->columns == gScreenColumns && size->rows == gScreenRows) return mode;
  }
  return std::nullopt;
}

// A console lays out its cells anew, and sets its graphics mode, only when it is given another text mode.
void PassThroughAnotherMode(efi::SimpleTextOutputProtocol& console) {
  const int32_t current = console.mode->mode;
  for (int32_t mode = console.mode->max_mode - 1; mode >= 0; --mode) {
    if (mode != current && !IsError(console.SetMode(&console, mode))) return;
  }
}

}  // namespace

void FlushScreenLines() {
  if (!gST->con_out) return;
  const RowRange dirty = TakeDirtyRows();
  RowSender sender(*gST->con_out);
  for (size_t row = dirty.first; row <= dirty.last && row < gScreenRows; ++row) sender.SendRow(row);
}

Status SelectConsoleTextMode() {
  efi::SimpleTextOutputProtocol* const console = gST->con_out;
  if (!console) return Status::NotReady;
  if (IsConsoleGeometryStale()) PassThroughAnotherMode(*console);
  console->Reset(console, false);
  const auto mode = FindScreenSizedMode(*console);
  Status status = mode ? console->SetMode(console, *mode) : Status::Unsupported;
  if (IsError(status)) {
    SetScreenSize(kFallbackScreenColumns, kFallbackScreenRows);
    status = console->SetMode(console, 0);
  }
  ForgetConsoleContents();
  NoteConsoleResolution();
  return status;
}

bool ShrinkScreenToConsole() {
  if (!gST->con_out) return false;
  const ConsoleSize console = QueryConsoleMode(*gST->con_out, gST->con_out->mode->mode)
                                  .value_or(ConsoleSize{kFallbackScreenColumns, kFallbackScreenRows});
  SetScreenSize(std::min(console.columns, gScreenColumns), std::min(console.rows, gScreenRows));
  return console.columns > gScreenColumns && console.rows > gScreenRows;
}

void MatchConsoleToScreen() {
  if (ShrinkScreenToConsole() || IsConsoleGeometryStale()) SelectConsoleTextMode();
}

void NoteConsoleResolution() { gConsoleResolution = GetGraphicsResolution(); }

bool IsConsoleGeometryStale() { return gConsoleResolution && gConsoleResolution != GetGraphicsResolution(); }

bool IsConsoleCutOff() {
  const auto screen = GetGraphicsResolution();
  if (!screen || !IsConsoleGeometryStale()) return false;
  // The cells are in the middle of the resolution that they were laid out for.
  return (gConsoleResolution->width + gScreenColumns * kCellWidth) / 2 > screen->width ||
         (gConsoleResolution->height + gScreenRows * kCellHeight) / 2 > screen->height;
}

void ShowConsoleCursor(CellPosition at) {
  efi::SimpleTextOutputProtocol* const console = gST->con_out;
  if (!console) return;
  // Setting what is set already makes the cursor flicker.
  const efi::SimpleTextOutputMode& mode = *console->mode;
  if (std::cmp_not_equal(mode.cursor_column, at.column) || std::cmp_not_equal(mode.cursor_row, at.row)) {
    console->SetCursorPosition(console, at.column, at.row);
  }
  if (!mode.cursor_visible) console->EnableCursor(console, true);
}

void HideConsoleCursor() {
  if (gST->con_out && gST->con_out->mode->cursor_visible) gST->con_out->EnableCursor(gST->con_out, false);
}

void SetScreenMode(ScreenMode mode) {
  if (auto* const control = LocateProtocol<ConsoleControlProtocol>()) control->SetMode(control, mode);
}

}  // namespace foyer
