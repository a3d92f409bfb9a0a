// The languages that setup offers, and the one that it speaks. Codes are those of RFC 4646.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

namespace foyer {

inline constexpr char kEnglish[] = "en-US";

struct LanguageEntry {
  std::string code;
  std::u16string wide_code;
  std::u16string name;   // In the language itself.
  StringId name_id = 0;  // The name in Foyer's own package, whatever the current language.
};

inline std::vector<LanguageEntry> gLanguages;

// The language in which texts are fetched; while empty, the next fetch takes it from PlatformLang.
inline std::string gCurrentLanguage;

// Builds gLanguages from PlatformLangCodes, else PlatformLang, else English alone.
void LoadLanguageList();

// gLanguages, built first if need be; never empty.
const std::vector<LanguageEntry>& Languages();

// gCurrentLanguage, filled first if need be; English when the platform names none.
std::string_view CurrentLanguage();

std::optional<std::string> ReadPlatformLanguage();

// The code in a stored value: up to its NUL, and no longer than a code may be.
std::string LanguageCodeOf(ByteSpan stored);

// The codes of a list that semicolons separate.
std::vector<std::string_view> SplitLanguages(std::string_view list);

// The code of `list` that serves the first of `wanted` that can be served, dropping subtags from the end as
// needed ("de-AT" is served by "de-DE"). Empty when there is none.
std::string_view GetBestLanguage(std::string_view list, std::initializer_list<std::string_view> wanted);

}  // namespace foyer
