#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/hii_protocols.h"
#include "engine/state.h"
#include "engine/strings/console_font.h"
#include "engine/strings/escape_sequences.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/pool.h"
#include "tests/support/firmware/hii.h"
#include "tests/support/forms/ifr_builder.h"
#include "tests/unit/engine/engine_rig.h"

namespace foyer {
namespace {

class Strings : public testing::Test {
 protected:
  Strings() {
    RegisterOwnStrings();
    WriteVariable(kPlatformLangCodesVariable, kVolatileRuntime, AsciiZ("en-US;fr-FR;;de-DE"));
    WriteVariable(kPlatformLangVariable, kStoredRuntime, AsciiZ("de-DE"));
    fake::PackageList& list = fake::gPackageLists[handle_];
    list.languages = {{"ja-JP", {{4, u"yon"}}},
                      {"en-US", {{2, u"two"}, {3, u"three"}, {5, std::u16string(1000, u'x')}}},
                      {"de", {{2, u"zwei"}}}};
    list.last_string_id = 5;
  }

  HiiHandle handle_ = fake::AddPackageList({});
};

TEST_F(Strings, FallBackThroughTheLanguages) {
  EXPECT_EQ(HiiGetString(handle_, 2), u"zwei");
  EXPECT_EQ(HiiGetString(handle_, 2, "en-GB"), u"two");
  EXPECT_EQ(HiiGetString(handle_, 2, "ko-KR"), u"zwei");
  EXPECT_EQ(HiiGetString(handle_, 3), u"three");
  EXPECT_EQ(HiiGetString(handle_, 4), u"yon");
  EXPECT_EQ(HiiText(handle_, 5).size(), 1000U);
  EXPECT_FALSE(HiiGetString(handle_, 9));
  gCurrentLanguage = "en-US";
  EXPECT_EQ(HiiGetString(handle_, 2), u"two");
  EXPECT_EQ(HiiGetString(reinterpret_cast<HiiHandle>(UINTPTR_MAX), 1), u"English");
}

TEST_F(Strings, AreSetInEveryLanguageThatThePackageHas) {
  const StringId id = HiiAddStringAllLanguages(handle_, u"new");
  EXPECT_EQ(HiiGetString(handle_, id, "de-DE"), u"new");
  EXPECT_EQ(SetStringAllLanguages(handle_, id, u"changed"), id);
  EXPECT_EQ(HiiGetString(handle_, id, "en-US"), u"changed");
  EXPECT_EQ(HiiGetString(handle_, id, "de-DE"), u"changed");
  EXPECT_EQ(SetStringAllLanguages(handle_, kNewString, u"next"), id + 1);
  EXPECT_EQ(HiiSetStringForLanguage(handle_, id, "fr-FR", u"non"), kNoString);
}

TEST_F(Strings, OurOwnPackageIsAskedForItsLanguagesOncePerRegistration) {
  gCurrentLanguage = "en-US";
  const StringId own = HiiAddStringAllLanguages(gOwnHiiHandle, u"ours");
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  static decltype(gHiiString->GetLanguages) languages;
  static std::map<HiiHandle, int> asked;
  languages = gHiiString->GetLanguages;
  gHiiString->GetLanguages = [](efi::HiiStringProtocol* self, HiiHandle list, char* codes, size_t* size) {
    ++asked[list];
    return languages(self, list, codes, size);
  };
  const auto read_both = [&] {
    asked.clear();
    for (const auto& [language, theirs] :
         {std::pair{"en-US", u"two"}, {"fr-FR", u"zwei"}, {"de-DE", u"zwei"}}) {
      EXPECT_EQ(HiiGetString(gOwnHiiHandle, own, language), u"ours");
      EXPECT_EQ(HiiGetString(handle_, 2, language), theirs);
    }
  };
  read_both();
  EXPECT_EQ(asked[gOwnHiiHandle], 0) << "known since the text was added";
  EXPECT_EQ(asked[handle_], 3);

  // A package registered afresh may have other languages.
  UnregisterOwnStrings();
  ASSERT_EQ(RegisterOwnStrings(), Status::Success);
  asked.clear();
  EXPECT_EQ(HiiGetString(gOwnHiiHandle, 1, "en-US"), u"English");
  EXPECT_EQ(HiiGetString(gOwnHiiHandle, 1, "fr-FR"), u"Fran\u00E7ais");
  EXPECT_EQ(asked[gOwnHiiHandle], 1);
  gHiiString->GetLanguages = languages;
}

TEST_F(Strings, AreReadOnceWhileAScopeLastsAndAnewAfterAWriteOrALanguageChange) {
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  static decltype(gHiiString->GetString) read;
  static int reads;
  read = gHiiString->GetString;
  reads = 0;
  gHiiString->GetString = [](auto* self, const char* language, HiiHandle list, StringId id, char16_t* text,
                             size_t* size, auto* info) {
    ++reads;
    return read(self, language, list, id, text, size, info);
  };
  gCurrentLanguage = "en-US";
  {
    const TextReadScope scope;
    EXPECT_EQ(HiiGetString(handle_, 2), u"two");
    EXPECT_EQ(HiiGetString(handle_, 2), u"two");
    EXPECT_FALSE(HiiGetString(handle_, 9));
    EXPECT_FALSE(HiiGetString(handle_, 9));
    const int once = reads;
    EXPECT_EQ(HiiGetString(handle_, 2, "de-DE"), u"zwei") << "a language asked for is read as ever";
    EXPECT_GT(reads, once);
    EXPECT_EQ(HiiSetStringForLanguage(handle_, 2, "en-US", u"deux"), 2);
    EXPECT_EQ(HiiGetString(handle_, 2), u"deux");
    {
      const EngineModeScope call(EngineMode::DriverCall);
      EXPECT_EQ(HiiGetString(handle_, 2), u"deux");
      gHiiString->SetString(gHiiString, handle_, 2, "en-US", u"dos", nullptr);
      EXPECT_EQ(HiiGetString(handle_, 2), u"dos") << "a driver being called may write its texts";
    }
    EXPECT_EQ(HiiGetString(handle_, 2), u"dos") << "a driver called meanwhile may have written its texts";
    gCurrentLanguage = "de-DE";
    EXPECT_EQ(HiiGetString(handle_, 2), u"zwei");
    gCurrentLanguage = "en-US";
    EXPECT_EQ(HiiGetString(handle_, 2), u"dos") << "what was kept in another language is not taken back";
    gCurrentLanguage = "de-DE";
    EXPECT_EQ(HiiGetString(handle_, 2), u"zwei");
  }
  const int scoped = reads;
  EXPECT_EQ(HiiGetString(handle_, 2), u"zwei");
  EXPECT_EQ(HiiGetString(handle_, 2), u"zwei");
  EXPECT_EQ(reads, scoped + 2) << "nothing is kept once the scope ends";
  gHiiString->GetString = read;
}

TEST_F(Strings, AScopeAsksForAMissingPlatformLanguageOnce) {
  DeleteVariable(kPlatformLangVariable);
  gCurrentLanguage.clear();
  {
    const TextReadScope scope;
    EXPECT_EQ(HiiGetString(handle_, 2), u"two");
    WriteVariable(kPlatformLangVariable, kStoredRuntime, AsciiZ("de-DE"));
    EXPECT_EQ(HiiGetString(handle_, 3), u"three");
    EXPECT_TRUE(gCurrentLanguage.empty()) << "not asked again while the scope lasts";
  }
  EXPECT_EQ(HiiGetString(handle_, 2), u"zwei");
  EXPECT_EQ(gCurrentLanguage, "de-DE");
}

TEST_F(Strings, OfOurOwnPackageAreNotWrittenAgainUnchanged) {
  gCurrentLanguage = "en-US";
  const StringId own = HiiAddStringAllLanguages(gOwnHiiHandle, u"same");
  const StringId theirs = HiiAddStringAllLanguages(handle_, u"same");
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  static decltype(gHiiString->SetString) write;
  static std::vector<std::pair<HiiHandle, std::string>> written;
  write = gHiiString->SetString;
  written.clear();
  gHiiString->SetString = [](efi::HiiStringProtocol* self, HiiHandle list, StringId string,
                             const char* language, const char16_t* text, const void* font) {
    written.emplace_back(list, language);
    return write(self, list, string, language, text, font);
  };
  EXPECT_EQ(SetStringAllLanguages(gOwnHiiHandle, own, u"same"), own);
  EXPECT_EQ(HiiSetStringForLanguage(gOwnHiiHandle, own, "en-US", u"other"), own);
  EXPECT_EQ(HiiSetStringForLanguage(gOwnHiiHandle, own, "en-US", u"other"), own);
  const std::vector<std::pair<HiiHandle, std::string>> own_writes{{gOwnHiiHandle, "en-US"}};
  EXPECT_EQ(written, own_writes);
  EXPECT_EQ(HiiGetString(gOwnHiiHandle, own, "en-US"), u"other");

  // Another driver's package may have changed behind our back.
  written.clear();
  EXPECT_EQ(HiiSetStringForLanguage(handle_, theirs, "en-US", u"same"), theirs);
  EXPECT_EQ(written.size(), 1U);
}

TEST_F(Strings, OfOurOwnPackageInOtherLanguagesWaitUntilRead) {
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  gCurrentLanguage = "en-US";
  const StringId id = HiiAddStringAllLanguages(gOwnHiiHandle, u"first");
  ASSERT_NE(id, kNoString);
  static decltype(gHiiString->SetString) write;
  static std::vector<std::string> written;
  static StringId watched;
  write = gHiiString->SetString;
  written.clear();
  watched = id;
  gHiiString->SetString = [](efi::HiiStringProtocol* self, HiiHandle list, StringId string,
                             const char* language, const char16_t* text, const void* font) {
    if (string == watched) written.emplace_back(language);
    return write(self, list, string, language, text, font);
  };
  const auto count_others = [] {
    return std::ranges::count_if(written, [](auto& l) { return l != "en-US"; });
  };

  EXPECT_EQ(SetStringAllLanguages(gOwnHiiHandle, id, u"second"), id);
  EXPECT_EQ(SetStringAllLanguages(gOwnHiiHandle, id, u"third"), id);
  EXPECT_EQ(HiiGetString(gOwnHiiHandle, id), u"third");
  EXPECT_EQ(written, std::vector<std::string>(2, "en-US"));

  // Any read of the id, in whatever language, sees the last text.
  EXPECT_EQ(HiiGetString(gOwnHiiHandle, id, "fr-FR"), u"third");
  const auto after_read = count_others();
  EXPECT_GT(after_read, 0);
  EXPECT_EQ(HiiGetString(gOwnHiiHandle, id, "fr-FR"), u"third");
  EXPECT_EQ(count_others(), after_read);

  // Setting it back to a text already written drops the one waiting; the end of setup writes the rest.
  EXPECT_EQ(SetStringAllLanguages(gOwnHiiHandle, id, u"fourth"), id);
  EXPECT_EQ(SetStringAllLanguages(gOwnHiiHandle, id, u"third"), id);
  WritePendingTexts();
  EXPECT_EQ(count_others(), after_read);
  EXPECT_EQ(SetStringAllLanguages(gOwnHiiHandle, id, u"fifth"), id);
  WritePendingTexts();
  EXPECT_EQ(count_others(), 2 * after_read);
  gHiiString->SetString = write;
  EXPECT_EQ(HiiGetString(gOwnHiiHandle, id, "fr-FR"), u"fifth");

  // After a change of language the one shown now may have a text waiting.
  EXPECT_EQ(SetStringAllLanguages(gOwnHiiHandle, id, u"sixth"), id);
  gCurrentLanguage = "fr-FR";
  EXPECT_EQ(HiiGetString(gOwnHiiHandle, id), u"sixth");
}

constexpr size_t kLanguageListBytes = 256;

// As a live text is set: under a fixed id, in each language that the package lists.
void WriteInEveryListedLanguage(StringId id, const std::u16string& text) {
  std::string list(kLanguageListBytes, '\0');
  size_t size = list.size();
  ASSERT_EQ(gHiiString->GetLanguages(gHiiString, gOwnHiiHandle, list.data(), &size), Status::Success);
  for (const std::string_view language : SplitLanguages(list.c_str()))
    EXPECT_EQ(HiiWriteString(gOwnHiiHandle, id, std::string(language), text), Status::Success);
}

TEST_F(Strings, OfOurOwnPackageAreReadAsLastWrittenWhateverTheLanguages) {
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  constexpr StringId kReading = 229;
  const struct {
    const char* shown_when_written;  // empty: none yet, PlatformLang speaks
    const char* shown_when_read;
    const char* asked;  // empty: the one shown
  } cases[] = {
      {"en-US", "en-US", ""},   {"en-US", "en-US", "fr-FR"}, {"en-US", "en-US", "de-AT"},
      {"en-US", "en-US", "ko"}, {"en-US", "en-US", "xx-YY"}, {"en-US", "fr-FR", ""},
      {"fr-FR", "en-US", ""},   {"en-US", "", ""},           {"", "en-US", "ja-JP"},
      {"ja-JP", "ja", "en"},
  };
  int round = 0;
  for (const auto& [written_in, read_in, asked] : cases) {
    const std::u16string text = u"12.0" + std::u16string(1, static_cast<char16_t>(u'0' + round++)) + u" V";
    gCurrentLanguage = written_in;
    WriteInEveryListedLanguage(kReading, text);
    gCurrentLanguage = read_in;
    EXPECT_EQ(HiiGetString(gOwnHiiHandle, kReading, asked), text)
        << "written in " << written_in << ", read in " << read_in << ", asked " << asked;
  }
  WritePendingTexts();
}

TEST_F(Strings, AddedToAnotherPackageWaitInTheLanguagesNotShownAndItsOwnNever) {
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  gCurrentLanguage = "en-US";
  ASSERT_NE(HiiAddStringAllLanguages(handle_, u"first"), kNoString);
  static decltype(gHiiString->SetString) write;
  static std::vector<std::pair<StringId, std::string>> written;
  write = gHiiString->SetString;
  written.clear();
  gHiiString->SetString = [](efi::HiiStringProtocol* self, HiiHandle list, StringId string,
                             const char* language, const char16_t* text, const void* font) {
    written.emplace_back(string, language);
    return write(self, list, string, language, text, font);
  };

  const StringId added = HiiAddStringAllLanguages(handle_, u"second");
  ASSERT_NE(added, kNoString);
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(HiiGetString(handle_, added), u"second");
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(HiiGetString(handle_, added, "de-DE"), u"second");
  EXPECT_THAT(written, testing::ElementsAre(std::pair{added, std::string("de")}));

  // The driver's own ids are read by the driver itself.
  written.clear();
  EXPECT_EQ(SetStringAllLanguages(handle_, 2, u"deux"), 2);
  EXPECT_EQ(written.size(), 2U);

  written.clear();
  EXPECT_EQ(SetStringAllLanguages(handle_, added, u"third"), added);
  EXPECT_THAT(written, testing::ElementsAre(std::pair{added, std::string("en-US")}));
  WritePendingTexts();
  EXPECT_EQ(std::ranges::count(written, added, &std::pair<StringId, std::string>::first), 2);
  gHiiString->SetString = write;
  EXPECT_EQ(HiiGetString(handle_, added, "de"), u"third");

  // What waits for a package list that is gone is dropped, not written into another that takes its handle.
  EXPECT_EQ(SetStringAllLanguages(handle_, added, u"fourth"), added);
  ForgetPackageTexts(handle_);
  WritePendingTexts();
  EXPECT_EQ(HiiGetString(handle_, added, "de"), u"third");

  // Nor is an id kept for one of its texts given out again: in that list the id may read alike only in one
  // language.
  const StringId reused = HiiReuseStringAllLanguages(handle_, u"fifth");
  ASSERT_NE(reused, kNoString);
  EXPECT_EQ(HiiReuseStringAllLanguages(handle_, u"fifth"), reused);
  ForgetPackageTexts(handle_);
  EXPECT_NE(HiiReuseStringAllLanguages(handle_, u"fifth"), reused);
}

// Texts kept for setup's own rows read alike in every language, leave the package as it was, and go with it.
TEST_F(Strings, KeptForOurRowsAreReadInEveryLanguageAndNeverWritten) {
  const fake::PackageList before = fake::gPackageLists[handle_];
  const StringId kept = HiiKeepStringAllLanguages(handle_, u"iSCSI Configuration");
  ASSERT_NE(kept, kNoString);
  EXPECT_GT(kept, before.last_string_id);
  EXPECT_EQ(HiiKeepStringAllLanguages(handle_, u"iSCSI Configuration"), kept);
  const StringId other = HiiKeepStringAllLanguages(handle_, u"RAM Disk Configuration");
  EXPECT_NE(other, kept);
  for (const std::string_view language : {"", "en-US", "de", "ja-JP", "ko-KR"})
    EXPECT_EQ(HiiGetString(handle_, kept, language), u"iSCSI Configuration") << language;
  {
    const TextReadScope scope;
    EXPECT_EQ(HiiText(handle_, other), u"RAM Disk Configuration");
  }
  EXPECT_FALSE(HiiGetString(fake::AddPackageList({}), kept));
  WritePendingTexts();
  EXPECT_EQ(fake::gPackageLists[handle_].last_string_id, before.last_string_id);
  for (size_t at = 0; at < before.languages.size(); ++at)
    EXPECT_EQ(fake::gPackageLists[handle_].languages[at].texts, before.languages[at].texts);

  // Set again, it stays kept, and its new text is the one that the same text finds.
  EXPECT_EQ(SetStringAllLanguages(handle_, kept, u"iSCSI"), kept);
  EXPECT_EQ(HiiGetString(handle_, kept, "de"), u"iSCSI");
  EXPECT_EQ(HiiKeepStringAllLanguages(handle_, u"iSCSI"), kept);
  EXPECT_EQ(fake::gPackageLists[handle_].last_string_id, before.last_string_id);

  // A handle that comes again names another package list, which has no such text.
  ForgetPackageTexts(handle_);
  EXPECT_FALSE(HiiGetString(handle_, kept));
}

// The languages of a package list are kept between reads, so a change of its strings must not go unseen.
TEST_F(Strings, AreReadInTheLanguagesThatAnUpdateBrings) {
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  constexpr Guid kListGuid = "0C1D2E3F-4A5B-4C6D-8E9F-A0B1C2D3E4F5"_guid;
  constexpr size_t kLanguageOffset = 46;
  using fake::forms::EnglishStrings;
  using fake::forms::PackageList;
  Bytes french = EnglishStrings({u"un"});
  std::ranges::copy(std::string_view("fr-FR"), french.begin() + kLanguageOffset);
  const Bytes english = PackageList(kListGuid, {EnglishStrings({u"one"})});
  HiiHandle list = nullptr;
  ASSERT_EQ(
      gHiiDatabase->NewPackageList(
          gHiiDatabase, reinterpret_cast<const efi::HiiPackageListHeader*>(english.data()), nullptr, &list),
      Status::Success);
  gCurrentLanguage = "fr-FR";
  EXPECT_EQ(HiiGetString(list, 1), u"one");
  const Bytes update = PackageList(kListGuid, {french});
  ASSERT_EQ(gHiiDatabase->UpdatePackageList(
                gHiiDatabase, list, reinterpret_cast<const efi::HiiPackageListHeader*>(update.data())),
            Status::Success);
  EXPECT_EQ(HiiGetString(list, 1), u"un");
  gHiiDatabase->RemovePackageList(gHiiDatabase, list);
  EXPECT_FALSE(HiiGetString(list, 1));
}

TEST_F(Strings, OfOurOwnPackageAreAskedForOnceAndReadAsWritten) {
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  gCurrentLanguage = "en-US";
  static decltype(gHiiString->GetString) read;
  static size_t reads;
  read = gHiiString->GetString;
  reads = 0;
  gHiiString->GetString = [](efi::HiiStringProtocol* self, const char* language, HiiHandle list, StringId id,
                             char16_t* text, size_t* size, void** font) {
    ++reads;
    return read(self, language, list, id, text, size, font);
  };
  EXPECT_EQ(OwnText(1), u"English");
  EXPECT_EQ(OwnText(1), u"English");
  EXPECT_EQ(reads, 1U);
  ASSERT_EQ(HiiSetStringForLanguage(gOwnHiiHandle, 1, "en-US", u"Englisch"), 1);
  EXPECT_EQ(OwnText(1), u"Englisch");
  // Another package may be written by its own driver behind our back.
  reads = 0;
  EXPECT_EQ(HiiGetString(handle_, 2), u"two");
  fake::gPackageLists[handle_].languages[1].texts[2] = u"deux";
  EXPECT_EQ(HiiGetString(handle_, 2), u"deux");
  EXPECT_EQ(reads, 2U);
  gHiiString->GetString = read;
}

TEST_F(Strings, AddingEndsEvenWhenEveryLanguageRefusesTheOthersIds) {
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  gHiiString->SetString = [](auto...) { return Status::NotFound; };
  EXPECT_NE(HiiAddStringAllLanguages(handle_, u"new"), kNoString);
}

TEST_F(Strings, TheLanguageListFallsBackToEnglish) {
  EXPECT_EQ(Languages().size(), 3U);
  DeleteVariable(kPlatformLangCodesVariable);
  LoadLanguageList();
  EXPECT_EQ(gLanguages.at(0).code, "de-DE");
  DeleteVariable(kPlatformLangVariable);
  LoadLanguageList();
  ASSERT_EQ(gLanguages.size(), 1U);
  EXPECT_EQ(OwnText(gLanguages[0].name_id), u"English");
}

TEST_F(Strings, AreMeasuredInCells) {
  ASSERT_EQ(LocateHiiProtocols(), Status::Success);
  gHiiFont->GetGlyph = [](auto*, char16_t character, const void*, efi::ImageOutput** image, size_t*) {
    if (character == u'!') return Status::DeviceError;
    *image = static_cast<efi::ImageOutput*>(AllocatePool(sizeof(efi::ImageOutput)));
    (*image)->width = character == u'W' || character == u'?' ? 16 : 8;
    return character == u'?' ? Status::WarnUnknownGlyph : Status::Success;
  };
  EXPECT_EQ(GetStringPrintLength(u"AB"), 38U);
  EXPECT_EQ(GetTextCellWidth(u"aW?"), 4U);
  EXPECT_EQ(GetTextCellWidth(u"ab!cd"), 2U);
  const StringId lines = HiiAddStringAllLanguages(handle_, u"ab\r\nabcde\r\nabc");
  EXPECT_EQ(GetMultiLineStringCellWidth(handle_, lines), 5U);
  EXPECT_EQ(GetStringCellWidth(handle_, 3), 5U);
  EXPECT_EQ(GetStringCellWidth(handle_, kNoString), 0U);
}

TEST(EscapeSequences, AreStripped) {
  EXPECT_EQ(StripEscapeSequences(u"A\x1B[1;33m\x1B[mB"), u"AB");
  EXPECT_EQ(StripEscapeSequences(u"\\x1b[0mC"), u"C");
  EXPECT_EQ(StripEscapeSequences(u"m\x1B-\x1B[12"), u"m\x1B-");
}

TEST(EscapeSequences, AreParsed) {
  EXPECT_EQ(ParseColorEscape(u"\x1B[1;33;44mtext"), (ColorEscape{1, 33, 44, 9}));
  EXPECT_EQ(ParseColorEscape(u"\x1B[33m"), (ColorEscape{{}, {}, 33, 4}));
  EXPECT_EQ(ParseColorEscape(u"\x1B[m"), (ColorEscape{{}, {}, {}, 2}));
  for (const char16_t* bad : {u"", u"[1m", u"\x1B[1", u"\x1B[xm", u"\x1B[10;33;44m"})
    EXPECT_FALSE(ParseColorEscape(bad));
}

}  // namespace
}  // namespace foyer
