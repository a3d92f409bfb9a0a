#include <gmock/gmock.h>

#include "engine/hooks.h"
#include "engine/state.h"
#include "engine/strings/languages.h"
#include "engine/values/default_caches.h"
#include "engine/values/form_actions.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_actions.h"
#include "engine/values/setup_variables.h"
#include "engine/values/user_defaults.h"
#include "platform/base/byte_writer.h"
#include "platform/protocols/board_variables.h"
#include "tests/support/firmware/runtime.h"
#include "tests/unit/engine/engine_rig.h"

namespace foyer {
namespace {

using testing::ElementsAre;

constexpr VariableIndex kPlain = 47;

Bytes Passwords(uint8_t fill, uint8_t logo_mode) {
  Bytes value(80, fill);
  value.push_back(logo_mode);
  return value;
}

class Values : public EngineRig {
 protected:
  static void Load() {
    LoadDefaultCaches();
    LoadVariableCache(&gStdDefaults);
  }
  static Status Set(VariableIndex index, size_t offset, uint8_t value) {
    return WriteQuestionNumber(index, offset, 1, value);
  }
  static Status ChooseLanguage(uint16_t index) { return WriteQuestionNumber(var::kLanguage, 0, 2, index); }
};

TEST_F(Values, SlicesAreZeroFilledBeyondTheEndAndWritesGrowTheValue) {
  Load();
  EXPECT_EQ(*ReadQuestionNumber(var::kSetup, 6, 4), 0x0807U);
  EXPECT_EQ(*ReadQuestionNumber(var::kSetup, 8, 4), 0U);
  EXPECT_EQ(WriteQuestionNumber(var::kSetup, 10, 2, 0xBBAA), Status::Success);
  EXPECT_THAT(gWorkingValues.Get(var::kSetup), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0xAA, 0xBB));

  EXPECT_FALSE(ReadQuestionNumber(kPlain, 0, 1));
  EXPECT_EQ(Set(kNoVariable, 0, 1), Status::InvalidParameter);
  EXPECT_EQ(WriteQuestionValue(var::kSetup, 0, {}), Status::InvalidParameter);
}

TEST_F(Values, AWriteToAVariableThatAppearedLateKeepsItsOtherBytes) {
  Load();
  Store(kPlain, {1, 2, 3});
  Set(kPlain, 1, 9);
  EXPECT_THAT(gWorkingValues.Get(kPlain), ElementsAre(1, 9, 3));
}

TEST_F(Values, OnlyTheUsersOwnWritesCountAsChanges) {
  Load();
  Set(var::kDeleteBootOption, 0, 1);
  WriteQuestionValueQuiet(var::kSetup, 0, Bytes{9});
  EXPECT_FALSE(gValuesModified);
  Set(var::kSetup, 0, 9);
  EXPECT_TRUE(gValuesModified);
}

TEST_F(Values, TheLanguageIsSeenAsAnIndexAndStoredAtOnce) {
  Load();
  EXPECT_EQ(ChooseLanguage(2), Status::Success);
  EXPECT_EQ(Stored(var::kLanguage), AsciiZ("chs"));
  EXPECT_EQ(*ReadQuestionNumber(var::kLanguage, 0, 2), 2U);

  EXPECT_EQ(ChooseLanguage(3), Status::InvalidParameter);
  EXPECT_EQ(gWorkingValues.Get(var::kLanguage), AsciiZ("chs"));
}

TEST_F(Values, SavingRoutesAChangedStoreOnceAndSignalsAroundIt) {
  const SignalCounter before(kBeforeSaveGuid);
  const SignalCounter after(kChangesSavedGuid);
  gVariableList[48].store_id = 0xF017;
  gVariableList[49].flags = VariableFlag::NeverWritten;
  Load();
  Set(var::kSetup, 1, 0xAB);
  Set(49, 0, 1);
  gResetPending = true;
  EXPECT_EQ(driver_.block[1], 2);

  EXPECT_EQ(SaveSetupChanges(), Status::Success);
  ASSERT_EQ(driver_.routed.size(), 1U);
  EXPECT_TRUE(driver_.routed[0].ends_with(u"&OFFSET=0&WIDTH=8&VALUE=080706050403AB01"));
  EXPECT_EQ(fake::gVariables.at({kRigGuid, u"Var48"}), (fake::Variable{7, {1, 0}}));
  EXPECT_TRUE(Stored(49).empty());
  EXPECT_EQ(before.count(), 1);
  EXPECT_EQ(after.count(), 1);
}

TEST_F(Values, AnotherDriversStoreIsRoutedOnlyWhenItWasChanged) {
  BlockDriver other(2);
  other.block = {7};
  const auto index = static_cast<VariableIndex>(gVariableList.size());
  gVariableList.push_back({.guid = kRigGuid, .name = u"Other", .hii_handle = other.hii_handle, .size = 1});
  AddQuestion(1, index, 0);
  Load();
  SaveSetupChanges();
  EXPECT_TRUE(other.routed.empty());

  // Going back to the first value is a change once the second has been applied.
  Set(index, 0, 8);
  SavePageValues(1);
  Set(index, 0, 7);
  SaveSetupChanges();
  SaveSetupChanges();
  EXPECT_THAT(other.block, ElementsAre(7));
  EXPECT_EQ(other.routed.size(), 2U);
}

TEST_F(Values, AFailedWriteIsShownAndReturnedAfterTheOthersAreSaved) {
  Load();
  Set(var::kSetup, 0, 9);
  Set(kPlain, 0, 7);
  driver_.route_status = Status::DeviceError;

  EXPECT_EQ(SaveSetupChanges(), Status::DeviceError);
  EXPECT_THAT(Stored(kPlain), ElementsAre(7));
  EXPECT_EQ(*ReadQuestionNumber(var::kSetup, 0, 1), 9U);
  ASSERT_EQ(notices_.size(), 1U);
  EXPECT_NE(notices_[0].find(u"Setup"), std::u16string::npos);
}

TEST_F(Values, ARefusedWriteThatLosesNothingIsNoFailure) {
  Load();
  driver_.route_status = Status::Unsupported;
  fake::gVariableWriteFilter = [](std::u16string_view) { return Status::WriteProtected; };
  EXPECT_EQ(SaveSetupChanges(), Status::Success);
  EXPECT_TRUE(notices_.empty());
}

TEST_F(Values, DiscardingGoesBackToWhatWasLastSaved) {
  const SignalCounter discarded(kChangesDiscardedGuid);
  Load();
  Set(var::kSetup, 0, 9);
  ChooseLanguage(1);
  gCurrentLanguage = "fr-FR";
  gResetPending = true;
  DiscardChanges();
  EXPECT_EQ(gWorkingValues.Get(var::kSetup), driver_.block);
  EXPECT_EQ(Stored(var::kLanguage), AsciiZ("en-US"));
  EXPECT_EQ(CurrentLanguage(), "en-US");
  EXPECT_FALSE(gResetPending);
  EXPECT_EQ(discarded.count(), 1);

  ChooseLanguage(1);
  SaveSetupChanges();
  ChooseLanguage(2);
  DiscardChanges();
  EXPECT_EQ(Stored(var::kLanguage), AsciiZ("fr-FR"));
}

TEST_F(Values, TheDefaultImageOverridesTheControlsWhichOverrideTheStoredValue) {
  AddQuestion(1, var::kSetup, 0, 0x10);
  AddQuestion(1, var::kSetup, 2, 0x30);
  AddQuestion(1, kPlain, 1, 0x55);
  gVariableList[kPlain].size = 3;
  WriteVariable(kStdDefaultsVariable, kStoredBootOnly, NvarRecord("Setup", {0xA0, 0xB0}));
  Load();
  EXPECT_THAT(gStdDefaults.Get(var::kSetup), ElementsAre(0xA0, 0xB0, 0x30, 4, 5, 6, 7, 8));
  EXPECT_THAT(gMfgDefaults.Get(var::kSetup), ElementsAre(0xEF, 2, 0xCF, 4, 5, 6, 7, 8));
  EXPECT_THAT(gWorkingValues.Get(kPlain), ElementsAre(0, 0x55, 0));

  // Byte 1 has no question, so loading the defaults leaves it.
  HookLoadDefaultsKey(gStdDefaults);
  EXPECT_THAT(gWorkingValues.Get(var::kSetup), ElementsAre(0xA0, 2, 0x30, 4, 5, 6, 7, 8));
  EXPECT_TRUE(gResetPending);
  EXPECT_FALSE(gValuesModified);
  EXPECT_EQ(gEngineMode, EngineMode::Idle);
}

TEST_F(Values, DefaultsAreLeftToADriverThatAnswersAndToExpressions) {
  AddQuestion(1, var::kSetup, 0, 0x10).flags = ControlFlag::Callback;
  AddQuestion(1, var::kSetup, 1, 0x20).flags = ControlFlag::Callback;
  AddQuestion(1, var::kSetup, 2, 0x30).flags = ControlFlag::EvaluatedDefault;
  Load();
  int calls = 0;
  driver_.on_callback = [&](efi::BrowserAction action) {
    EXPECT_EQ(action, efi::BrowserAction::DefaultStandard);
    return ++calls == 1 ? Status::Success : Status::Unsupported;
  };
  LoadDefaults(gStdDefaults);
  EXPECT_EQ(*ReadQuestionNumber(var::kSetup, 0, 3), 0x032001U);
}

TEST_F(Values, DefaultsKeepTheLanguageAndThePasswords) {
  AddQuestion(1, var::kLanguage, 0);
  AddQuestion(1, var::kPasswords, 0);
  AddQuestion(1, var::kPasswords, 80);
  Store(var::kPasswords, Passwords(0x11, 0));
  WriteVariable(kStdDefaultsVariable, kStoredBootOnly, NvarRecord("Var5", Passwords(0xEE, 2)));
  Load();
  EXPECT_EQ(gStdDefaults.Get(var::kPasswords), Passwords(0x11, 2));

  ChooseLanguage(1);
  WriteQuestionValue(var::kPasswords, 0, Passwords(0x22, 1));
  LoadDefaults(gStdDefaults);
  EXPECT_EQ(gWorkingValues.Get(var::kPasswords), Passwords(0x22, 2));
  EXPECT_EQ(gWorkingValues.Get(var::kLanguage), AsciiZ("fr-FR"));
}

TEST_F(Values, ADefaultImageCannotBringAPasswordToAMachineWithoutOne) {
  WriteVariable(kStdDefaultsVariable, kStoredBootOnly, NvarRecord("Var5", Passwords(0xEE, 2)));
  Load();
  EXPECT_EQ(gWorkingValues.Get(var::kPasswords), Passwords(0, 2));
}

TEST_F(Values, UserDefaultsComeBackWithoutPasswordsOrStates) {
  Store(var::kPasswords, Passwords(0x11, 1));
  Store(var::kBootManager, {3, 0});
  Store(kPlain, {0});
  gVariableList[kPlain].flags = VariableFlag::NeverWritten;
  Load();
  WriteQuestionValue(var::kDriveSecurity, 18, Bytes(8, 0x11));
  ASSERT_EQ(SaveUserDefaults(), Status::Success);
  const Bytes image = Stored(var::kUserDefaults);
  const Bytes start = ByteWriter()
                          .U32(49)
                          .U32(0)
                          .U16(8)
                          .Write(kRigGuid)
                          .Utf16Field(u"Setup", 40)
                          .Bytes(driver_.block)
                          .U32(1)
                          .Take();
  EXPECT_TRUE(SameBytes(ByteSpan(image).first(start.size()), start));
  EXPECT_EQ(std::search_n(image.begin(), image.end(), 4, 0x11), image.end());

  Set(var::kSetup, 0, 9);
  Set(var::kBootManager, 0, 4);
  Set(kPlain, 0, 1);
  WriteQuestionValue(var::kPasswords, 0, Passwords(0x22, 2));
  RestoreUserDefaults();
  EXPECT_EQ(gWorkingValues.Get(var::kSetup), driver_.block);
  EXPECT_EQ(gWorkingValues.Get(var::kPasswords), Passwords(0x22, 1));
  EXPECT_THAT(gWorkingValues.Get(var::kBootManager), ElementsAre(4, 0));
  EXPECT_THAT(gWorkingValues.Get(kPlain), ElementsAre(1));
  EXPECT_TRUE(gResetPending);
}

TEST_F(Values, UserDefaultsFindAMovedVariableAndSkipWhatDoesNotFit) {
  ByteWriter image;
  const auto add = [&](VariableIndex index, std::u16string_view name, const Bytes& data) {
    image.U32(index).U16(static_cast<uint16_t>(data.size())).Write(kRigGuid).Utf16Field(name, 40).Bytes(data);
  };
  image.U32(0xFFFFFFFF);
  add(200, u"Setup", Bytes(8, 0xAA));
  add(0, u"Setup", Bytes(7, 0xBB));
  add(0, u"Other", Bytes(8, 0xCC));
  add(0, u"Setup", Bytes(8, 0xDD));
  Store(var::kUserDefaults, ToBytes(image.span().first(image.size() - 1)));
  Load();
  RestoreUserDefaults();
  EXPECT_EQ(gWorkingValues.Get(var::kSetup), Bytes(8, 0xAA));
}

TEST_F(Values, FormActionsCoverLinkedPagesOnceAndNeverTheRootPage) {
  for (const PageNumber page : {1, 2, 3}) {
    AddLink(kRootPage, page);
    AddQuestion(page, var::kSetup, page);
  }
  AddLink(1, 2);
  AddLink(2, 1);
  AddLink(2, kRootPage);
  AddLink(2, kNoPage);
  Load();
  gCurrentPageNumber = 1;

  WriteQuestionValue(var::kSetup, 0, Bytes(4, 0xAA));
  BrowserActionRequest(efi::BrowserActionRequest::FormApply);
  EXPECT_THAT(driver_.block, ElementsAre(1, 0xAA, 0xAA, 4, 5, 6, 7, 8));
  EXPECT_EQ(driver_.routed.size(), 1U);

  WriteQuestionValue(var::kSetup, 0, Bytes(4, 0xBB));
  BrowserActionRequest(efi::BrowserActionRequest::FormDiscard);
  EXPECT_THAT(gWorkingValues.Get(var::kSetup), ElementsAre(0xBB, 0xAA, 0xAA, 0xBB, 5, 6, 7, 8));
  EXPECT_TRUE(gFormDiscardRequested);
}

TEST_F(Values, ALateFormSetKeepsItsStoredValuesAndStartsTheRestFromDefaults) {
  Load();
  const ValueCache::Entry* table = gWorkingValues.entries();
  BlockDriver late(2);
  late.block = {7};
  const auto first = static_cast<VariableIndex>(gVariableList.size());
  gVariableList.push_back({.guid = kRigGuid, .name = u"Kept", .hii_handle = late.hii_handle, .size = 1});
  gVariableList.push_back({.guid = kRigGuid, .name = u"Fresh", .flags = VariableFlag::EfiStore, .size = 1});
  gPageList[3].hii_handle = late.hii_handle;
  gPageList[3].flags = PageFlag::DefaultParent;
  gDefaultParentPage = 2;
  AddQuestion(3, first, 0, 1);
  AddQuestion(3, first + 1, 0, 2);

  RegrowValueCaches(late.hii_handle, first);
  EXPECT_THAT(gWorkingValues.Get(first), ElementsAre(7));
  EXPECT_THAT(gStdDefaults.Get(first), ElementsAre(1));
  EXPECT_THAT(gWorkingValues.Get(first + 1), ElementsAre(2));
  EXPECT_EQ(gPageList[3].parent, 2);
  // The table that another driver may hold has not moved.
  EXPECT_EQ(table[first].data[0], 7);
}

TEST_F(Values, AVariableThatIsNeverReadOutlastsADiscard) {
  gVariableList[kPlain].flags = {VariableFlag::NeverRead, VariableFlag::NeverWritten};
  Load();
  EXPECT_EQ(SetSetupVariable(kPlain, Bytes{5}), Status::Success);
  DiscardChanges();
  EXPECT_THAT(GetSetupVariable(kPlain), ElementsAre(5));
  EXPECT_TRUE(Stored(kPlain).empty());
}

}  // namespace
}  // namespace foyer
