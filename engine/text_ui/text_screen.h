#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The in-memory image of the character screen. Drawing only changes the image; the caller then names the rows
// that it touched, and FlushScreenLines() sends the console what differs from what it shows.

namespace foyer {

// A UEFI text attribute: foreground in bits 0 to 3, background in bits 4 to 6.
using TextAttribute = uint8_t;

namespace attribute {
// Drawing a string with this attribute leaves the cells' colours as they are.
inline constexpr TextAttribute kKeep = 0x00;
inline constexpr TextAttribute kShadow = 0x00;
inline constexpr TextAttribute kNormal = 0x07;
inline constexpr TextAttribute kWhiteOnBlack = 0x0F;
inline constexpr TextAttribute kWhiteOnBlue = 0x1F;
inline constexpr TextAttribute kWhiteOnGreen = 0x2F;
inline constexpr TextAttribute kWhiteOnRed = 0x4F;
inline constexpr TextAttribute kBlueOnGrey = 0x71;
inline constexpr TextAttribute kWhiteOnGrey = 0x7F;

inline constexpr TextAttribute kCyan = 0x03;
inline constexpr TextAttribute kLightGrey = 0x07;
inline constexpr TextAttribute kBright = 0x08;
inline constexpr TextAttribute kForegroundMask = 0x0F;
inline constexpr TextAttribute kBackgroundMask = 0x70;

constexpr TextAttribute WithForeground(TextAttribute base, TextAttribute foreground) {
  return (base & kBackgroundMask) | foreground;
}
}  // namespace attribute

inline constexpr size_t kMaxScreenColumns = 100;
inline constexpr size_t kMaxScreenRows = 31;
// The size that every console can be assumed to have.
inline constexpr size_t kFallbackScreenColumns = 80;
inline constexpr size_t kFallbackScreenRows = 24;
// The size of a cell on a graphics console, in pixels.
inline constexpr size_t kCellWidth = 8;
inline constexpr size_t kCellHeight = 19;

// A wide glyph covers its own cell and the next, whose character is then of no account.
struct TextCell {
  char16_t character = 0;
  TextAttribute attribute = 0;

  bool operator==(const TextCell&) const = default;
};
inline constexpr TextCell kBlankCell{u' ', attribute::kNormal};

using TextRow = std::array<TextCell, kMaxScreenColumns>;
// Indexed [row][column]. Rows keep their full length whatever the screen's size, so a change of size moves
// nothing.
using TextScreenBuffer = std::array<TextRow, kMaxScreenRows>;

// What is being drawn.
extern TextScreenBuffer gScreenBuffer;
// What the console shows. A cell of zeros equals nothing that is ever drawn, so it stands for "unknown".
extern TextScreenBuffer gPreviousScreenBuffer;
// The part of the image that is in use. Changed only through SetScreenSize().
extern size_t gScreenColumns;
extern size_t gScreenRows;

struct CellPosition {
  size_t column = 0;
  size_t row = 0;
};

struct RowRange {
  size_t first;
  size_t last;  // Inclusive.
};

// Starts with a blank image of a console whose contents are unknown.
void AllocateScreenBuffers();

// Sets the screen's size, within the fallback's and the image's. Cells that fall outside it are blanked.
void SetScreenSize(size_t columns, size_t rows);

// Blanks the image; the console is not touched.
void ResetScreenBuffer();

// Blanks the image and the console.
void ClearScreen();

// Blanks the console and hides its cursor; the image stays.
void ClearConsole();

// To be called by whoever draws on the screen behind the image's back: the next flush of a row sends all of
// it.
void ForgetConsoleContents();

// To be called by whoever has cleared the console: from now on blank cells need not be sent.
void NoteConsoleCleared();

// Widens the range of rows that the next flush looks at.
void AddDirtyRows(size_t first, size_t last);
void AddAllDirtyRows();

// Returns the dirty range and empties it; `first` exceeds `last` when there is nothing to flush.
RowRange TakeDirtyRows();

}  // namespace foyer
