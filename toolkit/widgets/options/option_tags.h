// The tags with which a form can begin the text of an option. A text that is too short for the tag that it
// starts like is a plain text. Numbers are upper-case hexadecimal, where any other character counts as 0.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/gfx/color.h"
#include "toolkit/widgets/values/value_details.h"

namespace foyer {

// "[:C_LL_AAAAAAAA_BBBBBBBB]text": LL characters of text, in colour A on colour B.
struct ColorTag {
  std::u16string_view text;
  gfx::Color color;
  gfx::Color background;
};
std::optional<ColorTag> ParseColorTag(std::u16string_view text);

// "[:S_LL_R____]text": LL characters of text, red for an R and otherwise white. With N in place of the S it
// is no status.
struct StatusTag {
  std::u16string_view text;
  gfx::Color color;
};
std::optional<StatusTag> ParseStatusTag(std::u16string_view text);

// True for a status tag, and for its form with N.
bool IsHiddenEntryText(std::u16string_view text);

// The last of exactly three options can be hidden, and can then be a status to show in place of the choice.
size_t CountShownOptions(const OptionData& options);
std::optional<StatusTag> FindStatusTag(const OptionData& options);

}  // namespace foyer
