#include "engine/strings/hii_strings.h"

#include <map>
#include <set>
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

// Texts of the own package set in a language other than the one shown, not written yet: each write makes the
// platform's database rebuild that language's package, which costs the entry into setup more than all else.
// They are written when the text is read or when setup ends, so that what the package holds then is the same.
std::map<std::pair<StringId, std::string>, std::u16string> gOwnTextsPending;
// Ids that NewString added to the own package. Such an id may be missing from a language until it has been
// written there, and that write must report its failure at once, unless the database has shown that an id
// added in one language is taken by all.
std::set<StringId> gOwnIdsAdded;
bool gOwnIdsShared = false;

const std::string& FallbackLanguage() {
  static const std::string language = ReadPlatformLanguage().value_or(kEnglish);
  return language;
}

// The own package's language that HiiGetString reads for the current language, and the language that it was
// found for. Empty while no language is current yet: asking for it here would fix it too early.
std::string gShownOwnLanguage;
std::string gShownFor;

const std::string& ShownOwnLanguage() {
  if (gCurrentLanguage.empty()) {
    gShownOwnLanguage.clear();
  } else if (gShownFor != gCurrentLanguage || gShownOwnLanguage.empty()) {
    gShownFor = gCurrentLanguage;
    gShownOwnLanguage =
        GetBestLanguage(GetPackageLanguages(gOwnHiiHandle), {gShownFor, FallbackLanguage(), kEnglish});
  }
  return gShownOwnLanguage;
}

void ClearOwnTexts() {
  gOwnTextsWritten.clear();
  gOwnTextsPending.clear();
  gOwnIdsAdded.clear();
  gOwnIdsShared = false;
  gShownOwnLanguage.clear();
}

}  // namespace

Status RegisterOwnStrings() {
  const auto* packages = HandleProtocol<efi::HiiPackageListHeader>(gImageHandle);
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!packages || !database) return Status::NotFound;
  ClearOwnTexts();
  return database->NewPackageList(database, packages, nullptr, &gOwnHiiHandle);
}

void UnregisterOwnStrings() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (database && gOwnHiiHandle) database->RemovePackageList(database, gOwnHiiHandle);
  gOwnHiiHandle = nullptr;
  ClearOwnTexts();
}

std::optional<std::u16string> HiiGetString(HiiHandle handle, StringId id, std::string_view language) {
  handle = Resolve(handle);
  if (!handle || id == kNewString || IsError(UseHiiProtocols())) return std::nullopt;
  if (language.empty()) language = CurrentLanguage();

  const std::string available = GetPackageLanguages(handle);
  const std::string_view best = GetBestLanguage(available, {language, FallbackLanguage(), kEnglish});
  // Texts wait only in languages other than the one shown; they are written before they are read, which after
  // a change of language includes the one shown now.
  const bool own = handle == gOwnHiiHandle;
  if (own && !gOwnTextsPending.empty() &&
      (best != ShownOwnLanguage() || gOwnTextsPending.contains({id, std::string(best)})))
    WritePendingOwnTexts(id);
  if (!best.empty()) {
    if (auto text = GetStringIn(handle, id, std::string(best))) return text;
  }
  if (own && !gOwnTextsPending.empty()) WritePendingOwnTexts(id);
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

Status WriteNow(HiiHandle handle, StringId id, const std::string& language, const std::u16string& text) {
  const Status status =
      gHiiString->SetString(gHiiString, handle, id, language.c_str(), text.c_str(), nullptr);
  NoteOwnText(handle, id, language, text, status);
  return status;
}

bool MayWait(StringId id, const std::string& language) {
  if (!gOwnIdsShared && gOwnIdsAdded.contains(id) && !gOwnTextsWritten.contains({id, language})) return false;
  const std::string& shown = ShownOwnLanguage();
  return !shown.empty() && language != shown;
}

}  // namespace

Status HiiWriteString(HiiHandle handle, StringId id, const std::string& language,
                      const std::u16string& text) {
  if (handle == gOwnHiiHandle) {
    gOwnTextsPending.erase({id, language});
    const auto written = gOwnTextsWritten.find({id, language});
    if (written != gOwnTextsWritten.end() && written->second == text) return Status::Success;
    if (MayWait(id, language)) {
      gOwnTextsPending.insert_or_assign({id, language}, text);
      return Status::Success;
    }
  }
  return WriteNow(handle, id, language, text);
}

void WritePendingOwnTexts(StringId id) {
  auto next = gOwnTextsPending.lower_bound({id, std::string()});
  while (next != gOwnTextsPending.end() && next->first.first == id) {
    const auto [key, text] = *next;
    next = gOwnTextsPending.erase(next);
    WriteNow(gOwnHiiHandle, key.first, key.second, text);
  }
}

void WritePendingOwnTexts() {
  while (!gOwnTextsPending.empty()) {
    const auto pending = gOwnTextsPending.extract(gOwnTextsPending.begin());
    WriteNow(gOwnHiiHandle, pending.key().first, pending.key().second, pending.mapped());
  }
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
  if (handle == gOwnHiiHandle && !IsError(status)) gOwnIdsAdded.insert(id);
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
  bool refused = false;
  for (size_t next = 0; next < languages.size();) {
    const size_t index = next++;
    const std::string& code = languages[index].code;
    if (index == maker || HiiSetStringForLanguage(handle, id, code, text) != kNoString) continue;
    refused = true;
    if (restarts == 0) continue;
    const StringId replacement = HiiSetStringForLanguage(handle, kNewString, code, text);
    if (replacement == kNoString) continue;
    id = replacement;
    maker = index;
    next = 0;
    --restarts;
  }
  if (!refused && Resolve(handle) == gOwnHiiHandle) gOwnIdsShared = true;
  return id;
}

StringId HiiReuseStringAllLanguages(HiiHandle handle, std::u16string_view text) {
  static std::map<std::pair<HiiHandle, std::u16string>, StringId> added;
  StringId& id = added.try_emplace({handle, std::u16string(text)}, kNoString).first->second;
  if (id == kNoString || HiiText(handle, id) != text) id = HiiAddStringAllLanguages(handle, text);
  return id;
}

}  // namespace foyer
