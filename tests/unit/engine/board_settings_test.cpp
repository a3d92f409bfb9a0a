// The engine's actions on the reference board's real forms, setup data and driver.
#include <gmock/gmock.h>

#include "engine/config/config_routing.h"
#include "engine/forms/control_values.h"
#include "engine/hii_protocols.h"
#include "engine/lifecycle.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/default_caches.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_actions.h"
#include "engine/values/setup_variables.h"
#include "engine/values/user_defaults.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/pool.h"
#include "post_boot/post/post_services.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/runtime.h"

namespace foyer {
namespace {

using testing::ElementsAre;

class BoardSettings : public testing::Test {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    ASSERT_EQ(ImageMain(gImageHandle, gST), Status::Success);
    gPostServices.PostDisplayMessageBox = [](const char16_t* title, auto...) {
      titles_.emplace_back(title);
      return Status::Success;
    };
    ASSERT_EQ(ReloadSetupVariables(), Status::Success);
  }

  static QuestionSlice Find(std::u16string_view prompt) { return fake::FindBoardQuestion(prompt); }
  static void Set(std::u16string_view prompt, uint64_t value) { fake::SetBoardQuestion(prompt, value); }
  static uint64_t Get(std::u16string_view prompt) { return fake::BoardQuestionValue(prompt); }

  static inline std::vector<std::u16string> titles_;
};

TEST_F(BoardSettings, ASavedSettingOutlastsTheSessionAndADiscardedOneDoesNot) {
  Set(u"Fast Boot", 1);
  fake::gVariableWrites.clear();
  EXPECT_EQ(SaveSetupChanges(), Status::Success);
  EXPECT_EQ(std::ranges::count(fake::gVariableWrites, u"Setup"), 1);
  Set(u"Fast Boot", 0);
  DiscardChanges();
  EXPECT_EQ(Get(u"Fast Boot"), 1U);

  Set(u"Fast Boot", 0);
  SetupEngineCleanup(Status::Success);
  EXPECT_FALSE(gWorkingValues.exists());
  ASSERT_EQ(LoadSetupValues(), Status::Success);
  EXPECT_EQ(Get(u"Fast Boot"), 1U);
}

TEST_F(BoardSettings, EnteringAsksEachStoreOnceAndSeesWhatItHolds) {
  // The board's stores are read from its forms driver.
  efi::HiiConfigAccessProtocol* const board = GetConfigAccess(gVariableList[var::kSetup].hii_handle);
  ASSERT_NE(board, nullptr);
  Set(u"Fast Boot", 1);
  ASSERT_EQ(SaveSetupChanges(), Status::Success);
  SetupEngineCleanup(Status::Success);
  // As every entry into setup finds them, since the boot menu list is prepared first.
  LoadVariableCache();

  static decltype(board->ExtractConfig) extract;
  static std::vector<std::u16string> requests;
  extract = board->ExtractConfig;
  requests.clear();
  board->ExtractConfig = [](auto* self, const char16_t* request, auto... rest) {
    requests.emplace_back(request ? request : u"");
    return extract(self, request, rest...);
  };
  const Status loaded = LoadSetupValues();
  board->ExtractConfig = extract;
  ASSERT_EQ(loaded, Status::Success);

  EXPECT_FALSE(requests.empty());
  std::ranges::sort(requests);
  const auto twice = std::ranges::adjacent_find(requests);
  EXPECT_EQ(twice, requests.end()) << (twice == requests.end() ? "" : ToAscii(*twice));
  EXPECT_EQ(Get(u"Fast Boot"), 1U);
  EXPECT_FALSE(IsWorkingValueChanged(var::kSetup));
}

// The board spells the answer for one block itself, as the routing would; any other request is the routing's.
TEST_F(BoardSettings, TheBoardAnswersForOneBlockAsTheRoutingSpellsIt) {
  efi::HiiConfigAccessProtocol* const board = GetConfigAccess(gVariableList[var::kSetup].hii_handle);
  ASSERT_NE(board, nullptr);
  const Bytes stored = gWorkingValues.Get(var::kSetup);
  ASSERT_GT(stored.size(), 3U);
  const auto header = GetVariableConfigHeader(gVariableList[var::kSetup]);
  ASSERT_TRUE(header);
  const auto extract = [&](const std::u16string& request) -> std::optional<std::u16string> {
    const char16_t* progress = nullptr;
    char16_t* results = nullptr;
    if (IsError(board->ExtractConfig(board, request.c_str(), &progress, &results))) return std::nullopt;
    const PoolPtr<char16_t> owner(results);
    return std::u16string(results);
  };
  const std::u16string one = *header + u"&OFFSET=1&WIDTH=3";
  EXPECT_EQ(extract(one), one + Format(u"&VALUE=%02x%02x%02x", stored[3], stored[2], stored[1]));
  const std::u16string shouting = *header + u"&OFFSET=A&WIDTH=1";
  EXPECT_EQ(extract(shouting), *header + Format(u"&OFFSET=a&WIDTH=1&VALUE=%02x", stored[10]));

  const auto two = extract(*header + u"&OFFSET=0&WIDTH=1&OFFSET=2&WIDTH=1");
  ASSERT_TRUE(two);
  EXPECT_NE(two->find(Format(u"&VALUE=%02x", stored[2])), std::u16string::npos);
  EXPECT_FALSE(extract(*header + Format(u"&OFFSET=1&WIDTH=%x", stored.size())));
}

TEST_F(BoardSettings, AViolatedCheckLeavesTheStoreUntouched) {
  const Bytes first = gWorkingValues.Get(Find(u"CPU Core Ratio").variable);
  const QuestionSlice tuner = {Find(u"CPU Core Ratio").variable, 0, 1};
  // The first check names its own question as THIS, the second by its id.
  for (const auto& [prompt, value] : {std::pair{u"CPU Core Ratio", 60}, {u"Row Cycle Time (tRC)", 29}}) {
    gWorkingValues.Set(tuner.variable, first);
    WriteQuestionNumber(tuner.variable, tuner.offset, tuner.width, 1);
    Set(u"Fast Boot", 1);
    Set(u"RAS Active Time (tRAS)", 42);
    Set(prompt, value);
    fake::gVariableWrites.clear();
    titles_.clear();
    EXPECT_EQ(SaveSetupChanges(), Status::Aborted);
    EXPECT_THAT(titles_, ElementsAre(u"Submit error"));
    EXPECT_TRUE(fake::gVariableWrites.empty());
    EXPECT_EQ(Get(prompt), value);
  }
}

TEST_F(BoardSettings, DefaultsAndUserDefaultsUndoEveryChange) {
  const ValueCache factory = gWorkingValues;
  const auto change = [] {
    Set(u"Fast Boot", 1);
    Set(u"Base Clock (MHz)", 101);
  };
  const auto expect_factory_values = [&] {
    for (const VariableIndex index : {var::kSetup, Find(u"Base Clock (MHz)").variable})
      EXPECT_EQ(gWorkingValues.Get(index), factory.Get(index)) << index;
  };
  ASSERT_EQ(SaveUserDefaults(), Status::Success);
  change();
  ASSERT_EQ(SaveSetupChanges(), Status::Success);
  ASSERT_EQ(LoadSetupValues(), Status::Success);

  LoadDefaults(gStdDefaults);
  expect_factory_values();
  change();
  RestoreUserDefaults();
  expect_factory_values();
}

TEST_F(BoardSettings, AShortPasswordVariableIsLengthenedAndKeepsItsPasswords) {
  Bytes stored(40, 0x11);
  WriteVariable(kPasswordVariable, kStoredBootOnly, stored);
  ASSERT_EQ(ReloadSetupVariables(), Status::Success);
  stored.resize(kPasswordVariableSize);
  EXPECT_EQ(*ReadVariable(kPasswordVariable), stored);
}

}  // namespace
}  // namespace foyer
