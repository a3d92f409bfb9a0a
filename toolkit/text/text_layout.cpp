#include "toolkit/text/text_layout.h"

namespace foyer {
namespace {

constexpr bool IsSpace(char32_t character) { return character <= u' '; }

// Kana, Han characters and their punctuation. Korean has spaces, like Latin.
constexpr bool IsIdeographic(char32_t character) {
  return (character >= u'\u3000' && character <= u'\u30FF') ||
         (character >= u'\u3400' && character <= u'\u9FFF') ||
         (character >= u'\uFF01' && character <= u'\uFF60');
}

constexpr bool IsAnyOf(char32_t character, std::u32string_view set) {
  return set.find(character) != set.npos;
}

constexpr bool BeginsWord(char32_t character, char32_t previous) {
  if (IsSpace(previous)) return true;
  if (!IsIdeographic(character) && !IsIdeographic(previous)) return false;
  constexpr std::u32string_view kNeverFirst = U"、。，．：；！？）」』】・ーッャュョっゃゅょ,.:;!?)]";
  constexpr std::u32string_view kNeverLast = U"（「『【([";
  return !IsAnyOf(character, kNeverFirst) && !IsAnyOf(previous, kNeverLast);
}

// The length of the spaces at the start of the text, up to and including the first newline.
size_t LeadingSpace(std::u16string_view text) {
  size_t length = 0;
  while (length < text.size() && IsSpace(text[length])) {
    if (text[length++] == u'\n') break;
  }
  return length;
}

// A tab or a carriage return takes the room of a space.
gfx::Fixed AdvanceOf(const gfx::Font& font, char32_t character, char32_t previous) {
  return font.Advance(IsSpace(character) ? u' ' : character, previous);
}

size_t LineAtWords(std::u16string_view text, const gfx::Font& font, int width) {
  int64_t sum = 0;
  size_t word = 0;
  char32_t previous = 0;
  for (std::u16string_view rest = text; !rest.empty();) {
    const size_t start = text.size() - rest.size();
    const char32_t character = gfx::TakeCharacter(rest);
    if (character == u'\n') return start + 1;
    if (!IsSpace(character) && BeginsWord(character, previous)) word = start;
    sum += AdvanceOf(font, character, previous);
    previous = character;
    // In whole pixels, as texts are measured, so that a box made to measure holds its text.
    if (gfx::FixedToPixels(sum) <= width) continue;

    if (IsSpace(character)) return start + LeadingSpace(text.substr(start));
    if (word > 0) return word;
    return start > 0 ? start : text.size() - rest.size();
  }
  return text.size();
}

size_t LineAtCharacters(std::u16string_view text, const gfx::Font& font, int width) {
  int64_t sum = 0;
  char32_t previous = 0;
  std::u16string_view rest = text;
  while (!rest.empty() && gfx::FixedToPixels(sum) < width) {
    const char32_t character = gfx::TakeCharacter(rest);
    sum += AdvanceOf(font, character, previous);
    previous = character;
  }
  return text.size() - rest.size();
}

}  // namespace

std::vector<TextLine> BreakLines(std::u16string_view text, const gfx::Font& font, int width,
                                 LineBreaks breaks) {
  std::vector<TextLine> lines;
  if (width <= 0) return lines;
  const auto line_length = breaks == LineBreaks::AtWords ? LineAtWords : LineAtCharacters;
  for (size_t begin = 0; begin < text.size(); begin = lines.back().end) {
    lines.push_back({begin, begin + line_length(text.substr(begin), font, width)});
  }
  return lines;
}

std::u16string_view WithoutTrailingSpace(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace foyer
