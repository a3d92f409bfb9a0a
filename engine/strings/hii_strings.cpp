#include "engine/strings/hii_strings.h"

#include <map>
#include <utility>

#include "engine/hii_protocols.h"
#include "engine/strings/languages.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

// Enough for nearly every text and language list, so that one call does.
constexpr size_t kUsualLength = 160;

HiiHandle Resolve(HiiHandle handle) {
  return reinterpret_cast<uintptr_t>(handle) == UINTPTR_MAX ? gOwnHiiHandle : handle;
}

// Calls `fetch(buffer, size in bytes)`, and once more with a larger buffer if it asks for one.
template <typename Char, typename Fetch>
std::optional<std::basic_string<Char>> FetchText(Fetch fetch) {
  std::basic_string<Char> text(kUsualLength, Char{});
  size_t size = text.size() * sizeof(Char);
  Status status = fetch(text.data(), &size);
  if (status == Status::BufferTooSmall) {
    text.assign(size / sizeof(Char) + 1, Char{});
    status = fetch(text.data(), &size);
  }
  if (IsError(status)) return std::nullopt;
  return std::basic_string<Char>(text.c_str());
}

std::string GetPackageLanguages(HiiHandle handle) {
  const auto fetch = [=](char* list, size_t* size) {
    return gHiiString->GetLanguages(gHiiString, handle, list, size);
  };
  return FetchText<char>(fetch).value_or("");
}

std::optional<std::u16string> GetStringIn(HiiHandle handle, StringId id, const std::string& language) {
  return FetchText<char16_t>([&](char16_t* text, size_t* size) {
    return gHiiString->GetString(gHiiString, language.c_str(), handle, id, text, size, nullptr);
  });
}

// What this driver last wrote into its own package, by id and language. Nobody else writes there, so a text
// found here is what the package holds, and writing it again would only make the platform's database rebuild
// the language's whole package.
std::map<std::pair<StringId, std::string>, std::u16string> gOwnTextsWritten;

const std::string& FallbackLanguage() {
  static const std::string language = ReadPlatformLanguage().value_or(kEnglish);
  return language;
}

}  // namespace

Status RegisterOwnStrings() {
  const auto* packages = HandleProtocol<efi::HiiPackageListHeader>(gImageHandle);
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!packages || !database) return Status::NotFound;
  gOwnTextsWritten.clear();
  return database->NewPackageList(database, packages, nullptr, &gOwnHiiHandle);
}

void UnregisterOwnStrings() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (database && gOwnHiiHandle) database->RemovePackageList(database, gOwnHiiHandle);
  gOwnHiiHandle = nullptr;
  gOwnTextsWritten.clear();
}

std::optional<std::u16string> HiiGetString(HiiHandle handle, StringId id, std::string_view language) {
  handle = Resolve(handle);
  if (!handle || id == kNewString || IsError(UseHiiProtocols())) return std::nullopt;
  if (language.empty()) language = CurrentLanguage();

  const std::string available = GetPackageLanguages(handle);
  const std::string_view best = GetBestLanguage(available, {language, FallbackLanguage(), kEnglish});
  if (!best.empty()) {
    if (auto text = GetStringIn(handle, id, std::string(best))) return text;
  }
  for (const std::string_view other : SplitLanguages(available)) {
    if (other == best) continue;
    if (auto text = GetStringIn(handle, id, std::string(other))) return text;
  }
  return GetStringIn(handle, id, kEnglish);
}

std::u16string HiiText(HiiHandle handle, StringId id) { return HiiGetString(handle, id).value_or(u""); }

std::u16string OwnText(StringId id) { return HiiText(gOwnHiiHandle, id); }

namespace {

void NoteOwnText(HiiHandle handle, StringId id, const std::string& language, const std::u16string& text,
                 Status status) {
  if (handle != gOwnHiiHandle) return;
  if (IsError(status))
    gOwnTextsWritten.erase({id, language});
  else
    gOwnTextsWritten.insert_or_assign({id, language}, text);
}

}  // namespace

Status HiiWriteString(HiiHandle handle, StringId id, const std::string& language,
                      const std::u16string& text) {
  if (handle == gOwnHiiHandle) {
    const auto written = gOwnTextsWritten.find({id, language});
    if (written != gOwnTextsWritten.end() && written->second == text) return Status::Success;
  }
  const Status status =
      gHiiString->SetString(gHiiString, handle, id, language.c_str(), text.c_str(), nullptr);
  NoteOwnText(handle, id, language, text, status);
  return status;
}

StringId HiiSetStringForLanguage(HiiHandle handle, StringId id, std::string_view language,
                                 std::u16string_view text) {
  handle = Resolve(handle);
  if (!handle || IsError(UseHiiProtocols())) return kNoString;
  const std::string available = GetPackageLanguages(handle);
  const std::string best(GetBestLanguage(available, {language}));
  if (best.empty()) return kNoString;

  const std::u16string terminated(text);
  if (id != kNewString) return IsError(HiiWriteString(handle, id, best, terminated)) ? kNoString : id;
  const Status status =
      gHiiString->NewString(gHiiString, handle, &id, best.c_str(), nullptr, terminated.c_str(), nullptr);
  NoteOwnText(handle, id, best, terminated, status);
  return IsError(status) ? kNoString : id;
}

StringId SetStringAllLanguages(HiiHandle handle, StringId id, std::u16string_view text) {
  for (const LanguageEntry& language : Languages()) {
    if (const StringId set = HiiSetStringForLanguage(handle, id, language.code, text); set != kNoString)
      id = set;
  }
  return id;
}

StringId HiiAddStringAllLanguages(HiiHandle handle, std::u16string_view text) {
  const std::vector<LanguageEntry>& languages = Languages();
  StringId id = HiiSetStringForLanguage(handle, kNewString, languages.front().code, text);
  if (id == kNoString) return kNoString;

  // Some databases number each language's strings apart. A language that refuses the id then makes a new one,
  // and the others are tried again with that; the count keeps two such languages from doing so for ever.
  size_t maker = 0;
  size_t restarts = languages.size();
  for (size_t next = 0; next < languages.size();) {
    const size_t index = next++;
    const std::string& code = languages[index].code;
    if (index == maker || HiiSetStringForLanguage(handle, id, code, text) != kNoString || restarts == 0)
      continue;
    const StringId replacement = HiiSetStringForLanguage(handle, kNewString, code, text);
    if (replacement == kNoString) continue;
    id = replacement;
    maker = index;
    next = 0;
    --restarts;
  }
  return id;
}

StringId HiiReuseStringAllLanguages(HiiHandle handle, std::u16string_view text) {
  static std::map<std::pair<HiiHandle, std::u16string>, StringId> added;
  StringId& id = added.try_emplace({handle, std::u16string(text)}, kNoString).first->second;
  if (id == kNoString || HiiText(handle, id) != text) id = HiiAddStringAllLanguages(handle, text);
  return id;
}

}  // namespace foyer
