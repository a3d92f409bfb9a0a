#include "engine/text_ui/text_metrics.h"

#include <algorithm>

#include "engine/strings/console_font.h"
#include "engine/strings/escape_sequences.h"

namespace foyer {
namespace {

constexpr char16_t kNarrowGlyphMark = 0xFFF0;
constexpr char16_t kWideGlyphMark = 0xFFF1;
constexpr std::u16string_view kEllipsis = u"...";

size_t CharCellWidth(char16_t character) { return IsWideChar(character) ? 2 : 1; }

// The last colour escape of `line`, or `otherwise` when it has none.
std::u16string_view CarryColorEscape(std::u16string_view line, std::u16string_view otherwise) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (const size_t length = ColorEscapeLength(line.substr(i))) otherwise = line.substr(i, length);
  }
  return otherwise;
}

// Takes the next wrapped line off the front of `rest`.
std::u16string_view TakeWrappedLine(std::u16string_view& rest, size_t width) {
  size_t length = GetCharsFittingWidth(rest, width);
  size_t dropped = 0;
  if (length == 0) {
    length = std::min<size_t>(1, rest.size());
  } else if (length < rest.size()) {
    const size_t blank = rest.rfind(u' ', length - 1);
    if (blank != std::u16string_view::npos && blank != 0) {
      length = blank;
      dropped = 1;
    }
  }
  const std::u16string_view line = rest.substr(0, length);
  rest.remove_prefix(length + dropped);
  return line;
}

}  // namespace

size_t ColorEscapeLength(std::u16string_view text) {
  const auto escape = ParseColorEscape(text);
  return escape ? escape->end + 1 : 0;
}

size_t InvisiblePrefixLength(std::u16string_view text) {
  if (text.starts_with(kNarrowGlyphMark) || text.starts_with(kWideGlyphMark)) return 1;
  return ColorEscapeLength(text);
}

bool IsWideChar(char16_t character) { return GetTextCellWidth({&character, 1}) == 2; }

size_t TextCellWidth(std::u16string_view text) {
  size_t cells = 0;
  while (!text.empty()) {
    const size_t invisible = InvisiblePrefixLength(text);
    if (invisible == 0) cells += CharCellWidth(text.front());
    text.remove_prefix(std::max<size_t>(invisible, 1));
  }
  return cells;
}

size_t WidestLineWidth(std::u16string_view text) {
  size_t widest = 0;
  for (const std::u16string_view line : SplitLines(text)) widest = std::max(widest, TextCellWidth(line));
  return widest;
}

size_t GetCharsFittingWidth(std::u16string_view text, size_t cells) {
  size_t count = 0;
  while (count < text.size()) {
    if (const size_t invisible = InvisiblePrefixLength(text.substr(count))) {
      count += invisible;
      continue;
    }
    const size_t width = CharCellWidth(text[count]);
    if (width > cells) break;
    cells -= width;
    ++count;
  }
  return count;
}

std::u16string_view CutToWidth(std::u16string_view text, size_t cells) {
  return text.substr(0, GetCharsFittingWidth(text, cells));
}

std::u16string Ellipsize(std::u16string_view text, size_t cells) {
  if (TextCellWidth(text) <= cells) return std::u16string(text);
  const std::u16string_view dots = kEllipsis.substr(0, cells);
  return std::u16string(CutToWidth(text, cells - dots.size())).append(dots);
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    lines.push_back(text.substr(0, text.find_first_of(u"\r\n")));
    text.remove_prefix(lines.back().size());
    text.remove_prefix(text.starts_with(u"\r\n") ? 2 : std::min<size_t>(1, text.size()));
  }
  return lines;
}

std::vector<std::u16string> WrapStringToWidth(std::u16string_view text, size_t width) {
  std::vector<std::u16string> lines;
  std::u16string_view color;
  for (std::u16string_view rest : SplitLines(text)) {
    do {
      const std::u16string_view line = TakeWrappedLine(rest, width);
      lines.emplace_back(ColorEscapeLength(line) == 0 ? color : std::u16string_view()).append(line);
      color = CarryColorEscape(line, color);
    } while (!rest.empty());
  }
  return lines;
}

}  // namespace foyer
