// The search page over the board's real forms, used through setup's own loop.
#include <chrono>

#include "engine/forms/control_values.h"
#include "engine/forms/form_tables.h"
#include "engine/state.h"
#include "engine/values/question_values.h"
#include "frontend/binding/item_rows.h"
#include "frontend/tools/favorites_page.h"
#include "frontend/tools/search_page.h"
#include "platform/base/format.h"
#include "tests/support/board_forms.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"
#include "tests/unit/frontend/tools_test.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

using efi::ScanCode;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Works the search through the page itself, with keys and clicks, and also calls the search
// functions directly. The Search fixture installs the board's forms but does not enter setup, so
// each test decides when the run begins, and ManyHits can publish its own larger form first. Query
// replaces the text in the field and submits it, Results finds the list of rows in the page's
// tree, and Value reads what a row's question holds in storage, so a key press can be checked by
// its effect and not just by the picture.
constexpr std::u16string_view kNumLock = u"Bootup NumLock State";

std::vector<std::u16string> Prompts(const std::vector<SetupItemRef>& hits) {
  std::vector<std::u16string> prompts;
  for (const SetupItemRef& hit : hits) {
    // A hit is a reference that has to be resolved before its prompt can be read. One that does
    // not resolve becomes "?", so the result keeps one entry for each hit, in the same order.
    const std::optional<ResolvedItem> item = ResolveSetupItem(hit);
    prompts.push_back(item ? HiiText(item->control->hii_handle, item->control->prompt) : u"?");
  }
  return prompts;
}

class Search : public SetupToolsTest {
 protected:
  void SetUp() override { fake::InstallBoardForms(); }

  // Dereferences the page's root, so the page must have been built first; the tests press F9
  // before they call this.
  static GuiNode& Results() { return *FindNodeById(*SearchPage().gSearchPageRoot, SearchElement::Results); }

  void Query(std::u16string_view text) {
    // Sends kMaxSearchQuery backspaces, enough to remove an earlier query of up to that length.
    // Without them the new text would be appended to the old one.
    for (size_t i = 0; i < kMaxSearchQuery; ++i) Press(u'\b');
    Type(text);
    Press(u'\r');
  }

  static uint64_t Value(const ControlRecord& control) {
    // Goes to the question's storage and not to the drawn checkbox. The control must have storage;
    // the number read from it is dereferenced unchecked.
    const std::optional<QuestionSlice> slice = GetControlStorage(control);
    Require(slice.has_value(), "the control has no storage");
    return *ReadQuestionNumber(slice->variable, slice->offset, slice->width);
  }
};

TEST_F(Search, AQueryIsCheckedAndFindsRowsThatAreChangedWhereTheyStand) {
  EnterSetup();
  Press(ScanCode::F9);
  ASSERT_EQ(gShownTree, SearchPage().gSearchPageRoot.get());
  EXPECT_EQ(Focused(), FindNodeById(*SearchPage().gSearchPageRoot, SearchElement::Query)->view.get());
  Wait(Seconds(2));
  ASSERT_EQ(gShownTree, SearchPage().gSearchPageRoot.get()) << "the page's ticks leave it open";

  // One letter is too short, so Enter brings up a message in place of results. The next Enter
  // closes the message, and the list must still be empty.
  Query(u"b");
  EXPECT_TRUE(Shows(u"A query requires a minimum of two characters."));
  Press(u'\r');
  EXPECT_TRUE(Results().children.empty());
  Query(u"zq");
  EXPECT_TRUE(Shows(u"did not match any results."));
  Press(u'\r');
  EXPECT_TRUE(Results().children.empty());
  EXPECT_EQ(gShownTree, SearchPage().gSearchPageRoot.get());

  // Spelled out without Query, because here the OK button submits the text and not Enter.
  for (size_t i = 0; i < kMaxSearchQuery; ++i) Press(u'\b');
  Type(u"bo");
  Click(u"OK");
  EXPECT_FALSE(gDialogOpen) << "the query finds rows, so nothing is to be said";
  EXPECT_TRUE(Shows(u"Fast Boot"));
  GuiNode* num_lock = FindItem(Results(), RowElement::CheckboxValue, kNumLock);
  ASSERT_NE(num_lock, nullptr);
  // Shown only while Fast Boot is on, which it is not.
  GuiNode* after_power_loss = FindItem(Results(), RowElement::ItemRow, u"Next Boot After Power Loss");
  ASSERT_NE(after_power_loss, nullptr);
  // The row is in the tree although it is hidden, so finding a node does not by itself mean that
  // the user sees it.
  EXPECT_FALSE(after_power_loss->view->GetVisible());
  CheckAndKeep("search_page");

  const ControlRecord& control = *num_lock->descriptor->control;
  const uint64_t before = Value(control);
  Focus(*num_lock);
  Press(u'\r');
  // XOR with 1 turns a stored 0 into 1 and a 1 into 0, so the check holds whatever the board's
  // default is.
  EXPECT_EQ(Value(control), before ^ 1) << "changed where it stands";
  EXPECT_TRUE(gValuesModified);

  Press(ScanCode::F3);
  EXPECT_EQ(gShownTree, SearchPage().gSearchPageRoot.get()) << "F3 acts only on the Advanced frame";
  Press(ScanCode::Escape);
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  EXPECT_THAT(fake::gLog, Not(HasSubstr("ShowConfirmPopup"))) << "one Esc closes the page, and no more";
  EXPECT_EQ(StrayPixels(), kNone);
}

TEST(SearchSetupItems, MatchesEnglishPromptsOfTheSearchedQuestionsInAnyCase) {
  fake::InstallBoardForms();
  fake::StartEngine();
  const std::vector<SetupItemRef> bo = SearchSetupItems(u"bo");
  // Whole lists are compared, so the letter case may change neither the hits nor their order.
  EXPECT_EQ(SearchSetupItems(u"BO"), bo);
  EXPECT_EQ(SearchSetupItems(u"bO"), bo);
  const std::vector<std::u16string> found = Prompts(bo);
  EXPECT_THAT(found, Contains(std::u16string(kNumLock)));
  EXPECT_THAT(found, Contains(u"Above 4G Decoding"));
  EXPECT_THAT(found, Contains(u"Next Boot After Power Loss")) << "a question with an ordinary condition";
  EXPECT_THAT(found, Not(Contains(u"Boot Option #%d"))) << "replicated at run time";
  EXPECT_THAT(found, Not(Contains(u"Delete Boot Option"))) << "on a form that is not searched";
  EXPECT_THAT(found, Not(Contains(u"Boot Configuration"))) << "a link, no question";
  EXPECT_THAT(Prompts(SearchSetupItems(u"4")), Contains(u"Above 4G Decoding"));
  EXPECT_TRUE(SearchSetupItems(u"zq").empty());
}

TEST(SearchQuery, NeedsTwoCharactersOrADigitAndSaysWhatFoundNothing) {
  struct Case {
    std::u16string_view query;
    bool searched;
  };
  // Length decides for anything but a digit: two spaces are searched, one space is not.
  for (const Case& test : {Case{u"", false}, Case{u"b", false}, Case{u" ", false}, Case{u"7", true},
                           Case{u"bo", true}, Case{u"  ", true}})
    EXPECT_EQ(IsSearchableQuery(test.query), test.searched) << testing::PrintToString(test.query);

  RegisterOwnStrings();
  EXPECT_EQ(SearchNotFoundText(u"ZQ"), u"Your Search 'ZQ' did not match any results.");
  // A query of four times the bound must not lengthen the message past 100 UTF-16 units.
  EXPECT_EQ(SearchNotFoundText(std::u16string(kMaxSearchQuery * 4, u'X')).size(), 100U);
}

// Another driver's form with more matching questions than a search lists.
class ManyHits : public Search {
 protected:
  // The bound is 512, as the log text in the test shows, so there are 600 lanes, 88 more than can
  // be listed.
  static constexpr size_t kLanes = kMaxSearchHits + 88;
  static constexpr StringId kFirstPrompt = 10;

  void SetUp() override {
    using namespace fake::forms;
    fake::InstallBoardForms();
    Code questions;
    std::map<StringId, std::u16string> texts = {{1, u"Lanes"}};
    // Each lane takes one byte: lane 0 is question 1 at offset 0 with prompt 10, and lane 599 is
    // question 600 at offset 599 with prompt 609. Question ids start at 1 because 0 is not a valid
    // id in IFR.
    for (size_t lane = 0; lane < kLanes; ++lane) {
      const auto prompt = static_cast<StringId>(kFirstPrompt + lane);
      questions += Checkbox(
          {.id = static_cast<uint16_t>(lane + 1), .offset = static_cast<uint16_t>(lane), .prompt = prompt});
      texts[prompt] = Format(u"Lane %d boost", static_cast<int>(lane));
    }
    driver_.Publish(FormSet(kMainFormSetGuid,
                            {VarStore(1, kMainFormSetGuid, "Lanes", kLanes), Form(kLaneForm, questions)}),
                    texts);
  }

  static constexpr uint16_t kLaneForm = 20001;
  // The driver's block must be as large as the variable store declared in SetUp.
  fake::FormDriver driver_{Bytes(kLanes)};
};

TEST_F(ManyHits, SeveralHundredRowsAreListedAtOnceAndNoMoreThanTheBound) {
  EnterSetup();
  EXPECT_EQ(SearchSetupItems(u"lane").size(), kMaxSearchHits);
  Press(ScanCode::F9);
  // The time is printed and recorded as a test property, but no limit is put on it.
  const auto start = std::chrono::steady_clock::now();
  Query(u"boost");
  const auto took = std::chrono::steady_clock::now() - start;
  std::printf("search and %zu rows: %lld ms\n", kMaxSearchHits,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  RecordProperty("search_ms",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  EXPECT_EQ(Results().children.size(), kMaxSearchHits);
  EXPECT_THAT(fake::gLog, HasSubstr("the search lists its first 512 hits"));
  EXPECT_TRUE(Shows(u"Lane 0 boost"));

  // The board's own "Core Performance Boost" comes first, so the last lane listed is 510.
  Focus(*FindItem(Results(), RowElement::CheckboxValue, u"Lane 0 boost"));
  Press(ScanCode::End);
  EXPECT_TRUE(Shows(u"Lane 510 boost")) << "the last row is reached";
  // The board's row and lanes 0 to 510 make 1 + 511 = 512 rows, so lane 511 is the first to be
  // left out.
  EXPECT_EQ(FindItem(Results(), RowElement::CheckboxValue, u"Lane 511 boost"), nullptr);
  EXPECT_EQ(StrayPixels(), kNone);
}

}  // namespace
}  // namespace foyer
