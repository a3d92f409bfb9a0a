// Fetching and storing the texts of HII string packages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/types.h"

namespace foyer {

inline constexpr StringId kNewString = 0;
inline constexpr StringId kNoString = 0xFFFF;

// The package list of Foyer's own texts. In the routines below, a handle of all ones stands for it as well.
inline HiiHandle gOwnHiiHandle = nullptr;

// Adds the package list that the driver's image carries to the HII database.
Status RegisterOwnStrings();
void UnregisterOwnStrings();

// The text in `language`, or in the current one when that is empty. What the package lacks is taken from the
// platform's language, from English or from any other; none when no language has it.
std::optional<std::u16string> HiiGetString(HiiHandle handle, StringId id, std::string_view language = {});

// While one lives, HiiGetString keeps what it reads in the current language by handle and id, so that
// building a page asks the database once for a text that many rows show. Each of this driver's writes forgets
// what was kept, and so does a call into a driver, which may write its own; the last scope to end forgets it
// all.
class TextReadScope {
 public:
  TextReadScope();
  ~TextReadScope();
  TextReadScope(const TextReadScope&) = delete;
  TextReadScope& operator=(const TextReadScope&) = delete;
};

// The same, for showing: a missing text is empty.
std::u16string HiiText(HiiHandle handle, StringId id);
std::u16string OwnText(StringId id);

// Sets the text of `id` in exactly `language`. A text that this driver wrote into its own package before is
// not written again. One in a language other than the one shown may wait until it is read or
// WritePendingTexts runs: any of the own package, and in another driver's package those that this driver
// added.
Status HiiWriteString(HiiHandle handle, StringId id, const std::string& language, const std::u16string& text);

// Writes every text that waits: before others may read the packages.
void WritePendingTexts();

// Drops what waits for a package list that is gone, and the ids kept for its texts.
void ForgetPackageTexts(HiiHandle handle);

// Sets a text, or adds one for kNewString, in the package's best match for `language`. Gives the id, or
// kNoString.
StringId HiiSetStringForLanguage(HiiHandle handle, StringId id, std::string_view language,
                                 std::u16string_view text);

// Sets a text, or adds one for kNewString, in each of gLanguages that the package has. Gives the id, which
// stays what it was when every language fails.
StringId SetStringAllLanguages(HiiHandle handle, StringId id, std::u16string_view text);

// Adds a text under one id in every language; kNoString when the first language refuses it. Ids are never
// given back: whoever shows changing texts keeps the id and calls SetStringAllLanguages.
StringId HiiAddStringAllLanguages(HiiHandle handle, std::u16string_view text);

// For rows that are built anew each time that their page comes up: the id that an earlier call added for the
// same text, while it still holds that text, or else a new one as above.
StringId HiiReuseStringAllLanguages(HiiHandle handle, std::u16string_view text);

// For texts that only this driver reads, such as those that replicated rows give themselves: an id under
// `handle` that the routines above read as `text` in every language, kept in memory instead of the package,
// where each new string makes the platform's database walk and copy every language's package. The same text
// gets the same id while the package list stays. Never hand such an id to a driver: the package lacks it.
StringId HiiKeepStringAllLanguages(HiiHandle handle, std::u16string_view text);

}  // namespace foyer
