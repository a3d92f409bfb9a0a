#include "engine/strings/hii_strings.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/hii_protocols.h"
#include "engine/state.h"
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

// The own package's languages. Nobody else adds to its list, and this driver writes only the languages that
// the list has, so they stay what they were when it was registered.
std::string gOwnLanguages;

std::string GetPackageLanguages(HiiHandle handle) {
  const bool own = handle && handle == gOwnHiiHandle;
  if (own && !gOwnLanguages.empty()) return gOwnLanguages;
  const auto fetch = [=](char* list, size_t* size) {
    return gHiiString->GetLanguages(gHiiString, handle, list, size);
  };
  std::string languages = FetchText<char>(fetch).value_or("");
  if (own) gOwnLanguages = languages;
  return languages;
}

// What this driver last wrote into its own package or read from it, by id and language. Nobody else writes
// there, so a text found here is what the package holds: reading it again would only ask the database, and
// writing it again would make the database rebuild the language's whole package.
std::map<std::pair<StringId, std::string>, std::u16string> gOwnTextsWritten;

std::optional<std::u16string> GetStringIn(HiiHandle handle, StringId id, const std::string& language) {
  if (handle == gOwnHiiHandle) {
    if (const auto known = gOwnTextsWritten.find({id, language}); known != gOwnTextsWritten.end())
      return known->second;
  }
  auto text = FetchText<char16_t>([&](char16_t* text, size_t* size) {
    return gHiiString->GetString(gHiiString, language.c_str(), handle, id, text, size, nullptr);
  });
  if (text && handle == gOwnHiiHandle) gOwnTextsWritten.emplace(std::pair{id, language}, *text);
  return text;
}

// Texts set in a language other than the one shown, not written yet: each write makes the platform's database
// rebuild that language's package, which costs the entry into setup more than all else. They are written when
// the text is read, when setup ends and before a program starts, so that what the packages hold then is the
// same. In another driver's package only the ids that this driver added wait: the others are that driver's
// own.
using TextKey = std::tuple<HiiHandle, StringId, std::string>;
std::map<TextKey, std::u16string> gTextsPending;
// Ids that NewString added. Such an id may be missing from a language until it has been written there, and
// that write must report its failure at once, unless the package has shown that an id added in one language
// is taken by all.
std::set<std::pair<HiiHandle, StringId>> gIdsAdded;
std::set<HiiHandle> gIdsShared;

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

// The language of `available`, a package's list, that HiiGetString reads for the current language.
std::string ShownLanguage(HiiHandle handle, std::string_view available) {
  if (handle == gOwnHiiHandle) return ShownOwnLanguage();
  if (gCurrentLanguage.empty()) return {};
  return std::string(GetBestLanguage(available, {gCurrentLanguage, FallbackLanguage(), kEnglish}));
}

bool IsPending(HiiHandle handle, StringId id) {
  const auto next = gTextsPending.lower_bound({handle, id, std::string()});
  return next != gTextsPending.end() && std::get<0>(next->first) == handle && std::get<1>(next->first) == id;
}

// The texts kept while a TextReadScope lives, all in the language that they were read for, and the count of
// driver calls begun and ended when the first was read. Keying them by handle and id alone keeps a look-up
// from making a string of the language.
int gReadScopes = 0;
std::map<std::pair<HiiHandle, StringId>, std::optional<std::u16string>> gTextsRead;
std::string gTextsReadLanguage;
uint32_t gTextsReadAfterCalls = 0;
// Whether PlatformLang was found missing while no language is current: asking again for each text would only
// find the same.
bool gNoPlatformLanguage = false;

void ForgetTextsRead() {
  gTextsRead.clear();
  gNoPlatformLanguage = false;
}

std::string_view ScopeLanguage() {
  if (gCurrentLanguage.empty() && gNoPlatformLanguage) return kEnglish;
  const std::string_view language = CurrentLanguage();
  gNoPlatformLanguage = gCurrentLanguage.empty();
  return language;
}

// The id that was last given to each text of a package list, to be given again while it still holds it.
std::map<std::pair<HiiHandle, std::u16string>, StringId> gTextsReused;

// Texts kept in memory under ids of a package list. The database numbers a list's strings up from 1, so these
// count down from just below kNoString; once the range is spent, texts go into the package after all.
constexpr StringId kFirstKeptId = kNoString - 1;
constexpr StringId kLastKeptId = 0xC000;
std::map<std::pair<HiiHandle, StringId>, std::u16string> gKeptTexts;
std::map<std::pair<HiiHandle, std::u16string>, StringId> gKeptIds;
StringId gNextKeptId = kFirstKeptId;

const std::u16string* FindKeptText(HiiHandle handle, StringId id) {
  if (id < kLastKeptId) return nullptr;
  const auto kept = gKeptTexts.find({handle, id});
  return kept == gKeptTexts.end() ? nullptr : &kept->second;
}

// A kept text that is set again stays kept, in every language alike.
bool SetKeptText(HiiHandle handle, StringId id, std::u16string_view text) {
  const auto kept = gKeptTexts.find({handle, id});
  if (kept == gKeptTexts.end()) return false;
  gKeptIds.erase({handle, kept->second});
  kept->second = text;
  gKeptIds.insert_or_assign({handle, kept->second}, id);
  return true;
}

void ForgetKeptTexts(HiiHandle handle) {
  std::erase_if(gKeptTexts, [=](const auto& kept) { return kept.first.first == handle; });
  std::erase_if(gKeptIds, [=](const auto& kept) { return kept.first.first == handle; });
}

void ForgetTextsOf(HiiHandle handle) {
  std::erase_if(gTextsPending, [=](const auto& pending) { return std::get<0>(pending.first) == handle; });
  std::erase_if(gIdsAdded, [=](const auto& added) { return added.first == handle; });
  gIdsShared.erase(handle);
}

void ClearOwnTexts() {
  ForgetTextsRead();
  gOwnLanguages.clear();
  gOwnTextsWritten.clear();
  ForgetTextsOf(gOwnHiiHandle);
  ForgetKeptTexts(gOwnHiiHandle);
  gShownOwnLanguage.clear();
}

void WritePendingTexts(HiiHandle handle, StringId id);

std::optional<std::u16string> ReadText(HiiHandle handle, StringId id, std::string_view language);

}  // namespace

TextReadScope::TextReadScope() { ++gReadScopes; }

TextReadScope::~TextReadScope() {
  if (--gReadScopes == 0) ForgetTextsRead();
}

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
  if (const std::u16string* kept = FindKeptText(handle, id)) return *kept;
  if (!language.empty() || gReadScopes == 0)
    return ReadText(handle, id, language.empty() ? CurrentLanguage() : language);
  // A driver that was called meanwhile may have written its own texts, and one being called may yet.
  if (InDriverCallback()) return ReadText(handle, id, CurrentLanguage());
  if (gTextsReadAfterCalls != gDriverCallEdges) {
    ForgetTextsRead();
    gTextsReadAfterCalls = gDriverCallEdges;
  }
  if (const std::string_view scope_language = ScopeLanguage(); scope_language != gTextsReadLanguage) {
    gTextsRead.clear();
    gTextsReadLanguage = scope_language;
  }
  const std::pair key{handle, id};
  if (const auto kept = gTextsRead.find(key); kept != gTextsRead.end()) return kept->second;
  std::optional<std::u16string> text = ReadText(handle, id, gTextsReadLanguage);
  gTextsRead.emplace(key, text);
  return text;
}

namespace {

std::optional<std::u16string> ReadText(HiiHandle handle, StringId id, std::string_view language) {
  const std::string available = GetPackageLanguages(handle);
  const std::string_view best = GetBestLanguage(available, {language, FallbackLanguage(), kEnglish});
  // Texts wait only in languages other than the one shown; they are written before they are read, which after
  // a change of language includes the one shown now.
  const bool pending = IsPending(handle, id);
  if (pending &&
      (best != ShownLanguage(handle, available) || gTextsPending.contains({handle, id, std::string(best)})))
    WritePendingTexts(handle, id);
  if (!best.empty()) {
    if (auto text = GetStringIn(handle, id, std::string(best))) return text;
  }
  if (pending) WritePendingTexts(handle, id);
  for (const std::string_view other : SplitLanguages(available)) {
    if (other == best) continue;
    if (auto text = GetStringIn(handle, id, std::string(other))) return text;
  }
  return GetStringIn(handle, id, kEnglish);
}

}  // namespace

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
  ForgetTextsRead();
  const Status status =
      gHiiString->SetString(gHiiString, handle, id, language.c_str(), text.c_str(), nullptr);
  NoteOwnText(handle, id, language, text, status);
  return status;
}

bool MayWait(HiiHandle handle, StringId id, const std::string& language) {
  const bool added = gIdsAdded.contains({handle, id});
  const bool shared = gIdsShared.contains(handle);
  if (handle == gOwnHiiHandle) {
    if (added && !shared && !gOwnTextsWritten.contains({id, language})) return false;
  } else if (!added || !shared) {
    return false;
  }
  const std::string shown = ShownLanguage(handle, GetPackageLanguages(handle));
  return !shown.empty() && language != shown;
}

void WritePendingTexts(HiiHandle handle, StringId id) {
  auto next = gTextsPending.lower_bound({handle, id, std::string()});
  while (next != gTextsPending.end() && std::get<0>(next->first) == handle &&
         std::get<1>(next->first) == id) {
    const auto [key, text] = *next;
    next = gTextsPending.erase(next);
    WriteNow(handle, id, std::get<2>(key), text);
  }
}

}  // namespace

Status HiiWriteString(HiiHandle handle, StringId id, const std::string& language,
                      const std::u16string& text) {
  ForgetTextsRead();
  if (SetKeptText(handle, id, text)) return Status::Success;
  gTextsPending.erase({handle, id, language});
  if (handle == gOwnHiiHandle) {
    const auto written = gOwnTextsWritten.find({id, language});
    if (written != gOwnTextsWritten.end() && written->second == text) return Status::Success;
  }
  if (MayWait(handle, id, language)) {
    gTextsPending.insert_or_assign({handle, id, language}, text);
    return Status::Success;
  }
  return WriteNow(handle, id, language, text);
}

void WritePendingTexts() {
  while (!gTextsPending.empty()) {
    const auto pending = gTextsPending.extract(gTextsPending.begin());
    const auto& [handle, id, language] = pending.key();
    WriteNow(handle, id, language, pending.mapped());
  }
}

void ForgetPackageTexts(HiiHandle handle) {
  ForgetTextsRead();
  if (!handle || handle == gOwnHiiHandle) return;
  ForgetTextsOf(handle);
  ForgetKeptTexts(handle);
  // A handle that comes again is another package list, whose ids say nothing of these.
  std::erase_if(gTextsReused, [=](const auto& reused) { return reused.first.first == handle; });
}

StringId HiiSetStringForLanguage(HiiHandle handle, StringId id, std::string_view language,
                                 std::u16string_view text) {
  handle = Resolve(handle);
  if (!handle || IsError(UseHiiProtocols())) return kNoString;
  if (SetKeptText(handle, id, text)) return id;
  const std::string available = GetPackageLanguages(handle);
  const std::string best(GetBestLanguage(available, {language}));
  if (best.empty()) return kNoString;

  const std::u16string terminated(text);
  ForgetTextsRead();
  if (id != kNewString) return IsError(HiiWriteString(handle, id, best, terminated)) ? kNoString : id;
  const Status status =
      gHiiString->NewString(gHiiString, handle, &id, best.c_str(), nullptr, terminated.c_str(), nullptr);
  NoteOwnText(handle, id, best, terminated, status);
  if (!IsError(status)) gIdsAdded.insert({handle, id});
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
  const std::string available = GetPackageLanguages(Resolve(handle));
  for (size_t next = 0; next < languages.size();) {
    const size_t index = next++;
    const std::string& code = languages[index].code;
    // A language that the package lacks refuses nothing.
    if (index == maker || GetBestLanguage(available, {code}).empty() ||
        HiiSetStringForLanguage(handle, id, code, text) != kNoString)
      continue;
    refused = true;
    if (restarts == 0) continue;
    const StringId replacement = HiiSetStringForLanguage(handle, kNewString, code, text);
    if (replacement == kNoString) continue;
    id = replacement;
    maker = index;
    next = 0;
    --restarts;
  }
  if (!refused) gIdsShared.insert(Resolve(handle));
  return id;
}

StringId HiiReuseStringAllLanguages(HiiHandle handle, std::u16string_view text) {
  StringId& id = gTextsReused.try_emplace({handle, std::u16string(text)}, kNoString).first->second;
  // A missing id reads as no text at all, which must not pass for an empty one.
  if (id == kNoString || HiiGetString(handle, id) != text) id = HiiAddStringAllLanguages(handle, text);
  return id;
}

StringId HiiKeepStringAllLanguages(HiiHandle handle, std::u16string_view text) {
  handle = Resolve(handle);
  if (!handle) return kNoString;
  const auto [known, added] = gKeptIds.try_emplace({handle, std::u16string(text)}, gNextKeptId);
  if (!added) return known->second;
  if (gNextKeptId < kLastKeptId) {
    gKeptIds.erase(known);
    return HiiReuseStringAllLanguages(handle, text);
  }
  gKeptTexts.emplace(std::pair{handle, gNextKeptId}, text);
  return gNextKeptId--;
}

}  // namespace foyer
