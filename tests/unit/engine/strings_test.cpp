#include <gtest/gtest.h>

#include "engine/hii_protocols.h"
#include "engine/strings/console_font.h"
#include "engine/strings/escape_sequences.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/pool.h"
#include "tests/support/firmware/hii.h"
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

TEST_F(Strings, OfOurOwnPackageAreNotWrittenAgainUnchanged) {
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
