/*
 * Turns the platform's language variables into gLanguages and the current language, and matches
 * wanted codes against a list of available ones. Loading and package look-ups share the same
 * splitting of semicolon lists. The codes that splitting and matching return are views into the
 * list passed in, so that list must outlive them.
 */
#include "engine/strings/languages.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "platform/base/text.h"
#include "platform/protocols/board_variables.h"

namespace foyer {
namespace {

constexpr size_t kMaxCodeLength = 39;
// Every string package begins with the name of its language.
constexpr StringId kLanguageName = 1;

std::string TextOf(ByteSpan stored) { return {stored.begin(), std::ranges::find(stored, 0)}; }

// The prefix must end where a subtag ends: "en" serves "en" and "en-US", but not "enm".
bool Serves(std::string_view code, std::string_view prefix) {
  return code.starts_with(prefix) && (code.size() == prefix.size() || code[prefix.size()] == '-');
}

std::string_view WithoutLastSubtag(std::string_view code) {
  const size_t dash = code.rfind('-');
  return code.substr(0, dash == std::string_view::npos ? 0 : dash);
}

}  // namespace

void LoadLanguageList() {
  std::string list = TextOf(ReadVariable(kPlatformLangCodesVariable).value_or({}));
  // Testing the split codes rather than the string makes a list of bare semicolons count as empty
  // too.
  if (SplitLanguages(list).empty()) list = ReadPlatformLanguage().value_or("");
  if (SplitLanguages(list).empty()) list = kEnglish;

  gLanguages.clear();
  for (const std::string_view code : SplitLanguages(list)) {
    gLanguages.push_back({.code = std::string(code),
                          .wide_code = ToUtf16(code),
                          .name = HiiGetString(gOwnHiiHandle, kLanguageName, code).value_or(ToUtf16(code))});
  }
  // Names wait for a second pass because adding one goes through Languages(): during the first, it
  // would reach only the codes listed so far.
  for (LanguageEntry& language : gLanguages)
    language.name_id = HiiAddStringAllLanguages(gOwnHiiHandle, language.name);
}

const std::vector<LanguageEntry>& Languages() {
  if (gLanguages.empty()) LoadLanguageList();
  return gLanguages;
}

std::string_view CurrentLanguage() {
  if (gCurrentLanguage.empty()) gCurrentLanguage = ReadPlatformLanguage().value_or("");
  // English is not stored, so a later call asks the platform again.
  if (gCurrentLanguage.empty()) return kEnglish;
  return gCurrentLanguage;
}

std::optional<std::string> ReadPlatformLanguage() {
  std::string code = LanguageCodeOf(ReadVariable(kPlatformLangVariable).value_or({}));
  if (code.empty()) return std::nullopt;
  return code;
}

std::string LanguageCodeOf(ByteSpan stored) {
  return TextOf(stored.first(std::min(stored.size(), kMaxCodeLength)));
}

std::vector<std::string_view> SplitLanguages(std::string_view list) {
  std::vector<std::string_view> codes;
  for (size_t start = 0; start < list.size();) {
    const size_t end = std::min(list.find(';', start), list.size());
    if (end > start) codes.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return codes;
}

std::string_view GetBestLanguage(std::string_view list, std::initializer_list<std::string_view> wanted) {
  const std::vector<std::string_view> codes = SplitLanguages(list);
  for (std::string_view prefix : wanted) {
    // Each wanted code is shortened to nothing before the next is tried: for "fr-CA" then "en-US",
    // the list "en-US;fr-FR" gives "fr-FR". Among codes that serve alike, the first in the list
    // wins.
    for (; !prefix.empty(); prefix = WithoutLastSubtag(prefix)) {
      const auto found =
          std::ranges::find_if(codes, [=](std::string_view code) { return Serves(code, prefix); });
      if (found != codes.end()) return *found;
    }
  }
  return {};
}

}  // namespace foyer
