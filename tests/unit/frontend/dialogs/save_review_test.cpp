#include <regex>

#include "frontend/binding/setup_hot_keys.h"
#include "frontend/dialogs/change_text.h"
#include "platform/uefi/variable.h"
#include "tests/unit/frontend/dialogs/dialogs_test.h"

namespace foyer {
namespace {

using efi::ScanCode;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char16_t kChangeLine[] = u"SMBus Slave Address [1f]->[20]";
constexpr char16_t kNoChanges[] = u"You have not made any changes to the BIOS settings.";

class SaveReview : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    OpenSetup();
  }

  // The strings of BiosEventLog, if it was written.
  static std::optional<std::vector<std::u16string>> StoredLog() {
    const auto stored = ReadVariable(kBiosEventLogVariable);
    if (!stored) return std::nullopt;
    std::vector<std::u16string> strings;
    std::u16string text(reinterpret_cast<const char16_t*>(stored->data()), stored->size() / 2);
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find(u'\0', start);
      strings.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return strings;
  }

  static bool IsTimeHeader(const std::u16string& text) {
    const std::string ascii(text.begin(), text.end());
    return std::regex_match(ascii, std::regex(R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\])"));
  }

  static bool Wrote(std::u16string_view name) { return std::ranges::count(fake::gVariableWrites, name) != 0; }
};

TEST_F(SaveReview, ListsAChangedHexNumberAndOkStoresItWithItsLogEntry) {
  Set(kSmbusAddress, 0x20);
  Do(HotKeySaveReview);
  ASSERT_TRUE(Shows(kChangeLine));
  EXPECT_TRUE(Shows(u"Save configuration and reset?"));
  EXPECT_TRUE(SavePng(PicturePath("save_review")));
  Press(u'\r');

  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(gResetPending);
  EXPECT_EQ(Stored(kSmbusAddress), 0x20U);
  const auto log = StoredLog();
  ASSERT_TRUE(log);
  ASSERT_EQ(log->size(), 2U);
  EXPECT_TRUE(IsTimeHeader((*log)[0])) << std::string((*log)[0].begin(), (*log)[0].end());
  EXPECT_EQ((*log)[1], kChangeLine);

  // The next boot's viewer lists what was stored.
  OpenSetup();
  Do([] {
    BuildLastModifiedViewer();
    ActivatePage(CurrentRun().gLastModifiedRoot.get(), nullptr);
  });
  EXPECT_TRUE(Shows(u"Last modified"));
  EXPECT_TRUE(Shows(kChangeLine));
  EXPECT_TRUE(Shows((*log)[0]));
  EXPECT_TRUE(SavePng(PicturePath("last_modified")));
  Click(u"Cancel");
  EXPECT_TRUE(PageShown());
}

TEST_F(SaveReview, ASubmitErrorStoresNeitherTheSettingsNorTheLogYetLeavesWithAReset) {
  // The tuner on, so that a core ratio of 60 violates a no-submit check.
  const QuestionSlice ratio = Find(u"CPU Core Ratio");
  WriteQuestionNumber(ratio.variable, 0, 1, 1);
  Set(u"CPU Core Ratio", 60);
  Set(kSmbusAddress, 0x20);
  Do(HotKeySaveReview);
  ASSERT_TRUE(Shows(kChangeLine));
  fake::gVariableWrites.clear();
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Submit error"));
  Press(u'\r');

  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(gResetPending);
  EXPECT_FALSE(Wrote(u"Setup"));
  EXPECT_FALSE(Wrote(u"BiosEventLog"));
  EXPECT_EQ(Stored(kSmbusAddress), kSmbusDefault);
}

TEST_F(SaveReview, ASaveThatFailsInPartSaysSoAndLogsNothing) {
  Set(kSmbusAddress, 0x20);
  Do(HotKeySaveReview);
  ASSERT_TRUE(Shows(kChangeLine));
  fake::gVariableWriteFilter = [](std::u16string_view name) {
    return name == u"Setup" ? Status::OutOfResources : Status::Success;
  };
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Save error"));
  Press(u'\r');
  fake::gVariableWriteFilter = nullptr;

  EXPECT_FALSE(IsRunning());
  EXPECT_FALSE(StoredLog()) << "Last Modified would list a change that was not kept";
}

TEST_F(SaveReview, AnEmptyReviewLogsNothingAndDoesNotStopLaterLogging) {
  Do(HotKeySaveReview);
  ASSERT_TRUE(Shows(kNoChanges));
  EXPECT_TRUE(SavePng(PicturePath("save_review_empty")));
  Click(u"Cancel");
  EXPECT_TRUE(PageShown());
  EXPECT_FALSE(gResetPending);

  Set(kSmbusAddress, 0x20);
  Do(HotKeySaveReview);
  Click(u"Ok");
  const auto log = StoredLog();
  ASSERT_TRUE(log);
  EXPECT_THAT(*log, ElementsAre(testing::Truly(IsTimeHeader), kChangeLine));
}

TEST_F(SaveReview, EachReviewOfTheBootAddsAnEntryAndOkWithoutChangesWritesNoLog) {
  Do(HotKeySaveReview);
  Press(u'\r');
  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(gResetPending) << "Ok resets even when nothing changed";
  EXPECT_FALSE(StoredLog());

  OpenSetup();
  Set(kSmbusAddress, 0x20);
  for (int review = 0; review < 2; ++review) {
    Do(HotKeySaveReview);
    Click(u"Cancel");
  }
  Do(HotKeySaveReview);
  Press(u'\r');
  const auto log = StoredLog();
  ASSERT_TRUE(log);
  EXPECT_EQ(log->size(), 6U);
  EXPECT_EQ(std::ranges::count(*log, std::u16string(kChangeLine)), 3);
}

// The bytes of a text, without a NUL at its end.
Bytes Utf16Bytes(std::u16string_view text, size_t cut = 0) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return Bytes(bytes, bytes + text.size() * sizeof(char16_t) - cut);
}

struct StoredLogCase {
  const char* name;
  Bytes stored;
  std::vector<std::u16string> shown;
};

TEST_F(SaveReview, TheViewerReadsAStoredLogNoFurtherThanItsEnd) {
  using namespace std::literals;
  const StoredLogCase cases[] = {
      {"unterminated", Utf16Bytes(u"[head]\0tail"sv), {u"[head]", u"tail"}},
      {"odd size", Utf16Bytes(u"[head]\0line"sv, 3), {u"[head]", u"li"}},
      {"empty", {}, {kNoChanges}},
  };
  for (const auto& [name, stored, shown] : cases) {
    SCOPED_TRACE(name);
    ASSERT_EQ(WriteVariable(kBiosEventLogVariable, kStoredRuntime, stored), Status::Success);
    Do([] {
      BuildLastModifiedViewer();
      ActivatePage(CurrentRun().gLastModifiedRoot.get(), nullptr);
    });
    const GuiNode* list = FindNodeById(*CurrentRun().gLastModifiedRoot, SaveReviewElement::List);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->descriptor->vendor.list_texts, shown);
    Click(u"Cancel");
  }
}

TEST(ChangeTexts, NumbersShowAtTheirOwnWidthAndSign) {
  const struct {
    NumberDisplay display;
    size_t width;
    uint64_t value;
    std::u16string text;
  } cases[] = {
      {NumberDisplay::Hexadecimal, 1, 0x1F, u"1f"},
      {NumberDisplay::Hexadecimal, 8, 0xFFFFFFFF00000000, u"ffffffff00000000"},
      {NumberDisplay::Unsigned, 4, 0xFFFFFFFF, u"4294967295"},
      {NumberDisplay::Unsigned, 8, 5000000000, u"5000000000"},
      {NumberDisplay::Signed, 1, 0xFF, u"-1"},
      {NumberDisplay::Signed, 2, 0x7FFF, u"32767"},
      {NumberDisplay::Signed, 8, 10, u"10"},
  };
  for (const auto& [display, width, value, text] : cases)
    EXPECT_EQ(NumberToText(display, width, value), text) << width << " bytes of " << value;
}

TEST(ChangeTexts, LeadingBlanksGoWithinTheLength) {
  std::u16string text = u"  Boot Mode  ";
  EXPECT_EQ(TrimLeadingSpaces(text, text.size()), 13U);
  EXPECT_EQ(text, u"Boot Mode  ");
  std::u16string blanks = u"   ";
  TrimLeadingSpaces(blanks, 2);
  EXPECT_EQ(blanks, u"");
}

}  // namespace
}  // namespace foyer
