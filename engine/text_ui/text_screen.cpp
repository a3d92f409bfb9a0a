#include "engine/text_ui/text_screen.h"

#include <algorithm>
#include <utility>

#include "platform/uefi/protocols/simple_text_output.h"
#include "platform/uefi/services.h"

namespace foyer {

TextScreenBuffer gScreenBuffer;
TextScreenBuffer gPreviousScreenBuffer;
size_t gScreenColumns = kMaxScreenColumns;
size_t gScreenRows = kMaxScreenRows;

namespace {

constexpr RowRange kNoRows{SIZE_MAX, 0};
RowRange gDirtyRows = kNoRows;

void Fill(TextScreenBuffer& screen, TextCell cell) {
  for (TextRow& row : screen) row.fill(cell);
}

}  // namespace

void AllocateScreenBuffers() {
  ForgetConsoleContents();
  ResetScreenBuffer();
}

void SetScreenSize(size_t columns, size_t rows) {
  gScreenColumns = std::clamp(columns, kFallbackScreenColumns, kMaxScreenColumns);
  gScreenRows = std::clamp(rows, kFallbackScreenRows, kMaxScreenRows);
  for (size_t row = 0; row < kMaxScreenRows; ++row) {
    TextRow& cells = gScreenBuffer[row];
    std::fill(cells.begin() + (row < gScreenRows ? gScreenColumns : 0), cells.end(), kBlankCell);
  }
}

void ResetScreenBuffer() { Fill(gScreenBuffer, kBlankCell); }

void ClearScreen() {
  ResetScreenBuffer();
  ClearConsole();
  AddAllDirtyRows();
}

void ClearConsole() {
  efi::SimpleTextOutputProtocol* const console = gST->con_out;
  if (!console) return;
  console->EnableCursor(console, false);
  console->SetAttribute(console, attribute::kNormal);
  console->ClearScreen(console);
  NoteConsoleCleared();
}

void ForgetConsoleContents() { Fill(gPreviousScreenBuffer, TextCell{}); }

void NoteConsoleCleared() { Fill(gPreviousScreenBuffer, kBlankCell); }

void AddDirtyRows(size_t first, size_t last) {
  gDirtyRows = {std::min({gDirtyRows.first, first, last}), std::max({gDirtyRows.last, first, last})};
}

void AddAllDirtyRows() { AddDirtyRows(0, gScreenRows - 1); }

RowRange TakeDirtyRows() { return std::exchange(gDirtyRows, kNoRows); }

}  // namespace foyer
