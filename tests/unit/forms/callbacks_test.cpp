#include "engine/forms/callbacks.h"

#include "engine/forms/form_sets.h"
#include "engine/forms/package_queue.h"
#include "engine/forms/refresh_events.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/setup_actions.h"
#include "engine/values/setup_variables.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/event.h"
#include "tests/support/firmware/console.h"
#include "tests/support/firmware/hii.h"
#include "tests/unit/forms/forms_test.h"

namespace fake::forms {
namespace {

using efi::BrowserAction;
using Call = FormDriver::Call;

constexpr uint8_t kCallback = efi::kIfrFlagCallback;

class Callbacks : public FormsTest {
 protected:
  void Answer(Status status) {
    driver_.calls.clear();
    driver_.on_callback = [status](const Call&, auto&, auto&) { return status; };
  }
  // As the front end does it.
  static Status Change(uint16_t id, uint64_t value) {
    SnapshotControlValue(&Q(id));
    Set(id, value);
    return CallFormCallBack(Q(id), FormAction::Change);
  }
};

TEST_F(Callbacks, TheDriverSeesTheOldValueAndHasTheLastWord) {
  Start(Numeric({.id = 1, .flags = kCallback, .width = 2}));
  EXPECT_FALSE(gValuesModified) << "opening the form is no change";
  std::vector<uint64_t> working;
  driver_.calls.clear();
  driver_.on_callback = [&](const Call&, efi::IfrTypeValue& value, auto&) {
    working.push_back(ValueOf(1));
    value.u16 = 300;
    return Status::Success;
  };
  EXPECT_EQ(Change(1, 999), Status::Success);
  EXPECT_THAT(driver_.calls, ElementsAre(Call{BrowserAction::Changing, 1, IfrType::U16, 999},
                                         Call{BrowserAction::Changed, 1, IfrType::U16, 300}));
  EXPECT_THAT(working, ElementsAre(0, 300));
  EXPECT_EQ(gEngineMode, EngineMode::Idle);
}

TEST_F(Callbacks, WhatEachAnswerMeans) {
  const Bytes package = WithStore(Form(1, Numeric({.id = 1, .flags = kCallback})));
  driver_.Publish(package);
  struct Case {
    bool board;
    Status answer;
    uint64_t value;
    size_t calls;
  };
  for (const Case& row : {Case{false, Status::DeviceError, 0, 1}, Case{false, Status::NotFound, 5, 1},
                          Case{false, Status::Unsupported, 5, 2}, Case{true, Status::Unsupported, 0, 1}}) {
    UseSetupData(std::vector<Bytes>(row.board ? 1 : 0, package));
    StartEngine();
    Answer(row.answer);
    Change(1, 5);
    EXPECT_EQ(std::pair(ValueOf(1), driver_.calls.size()), std::pair(row.value, row.calls))
        << efi::StatusName(row.answer);
  }
}

// Questions that name no store: the browser keeps what their driver gives them, and each its own.
TEST_F(Callbacks, AQuestionWithoutStorageKeepsWhatItsDriverGivesIt) {
  constexpr uint16_t kNoOffset = efi::kIfrNoVarOffset;
  Start(
      {Numeric({.id = 1, .offset = kNoOffset, .store = 0, .flags = kCallback, .width = 8}, {}, 1, UINT64_MAX),
       OneOf({.id = 2, .offset = kNoOffset, .store = 0, .flags = kCallback}, {Option(3, 0), Option(4, 1)}),
       SuppressIf(EqIdVal(2, 0), Numeric({.id = 3, .offset = 1}))});
  driver_.on_callback = [](const Call& call, efi::IfrTypeValue& value, auto&) {
    if (call.action != BrowserAction::Retrieve) return Status::Success;
    if (call.question == 1) value.u64 = 0x1000;
    if (call.question == 2) value.u8 = 1;
    return Status::Success;
  };
  CallFormCallBackAllPages(FormAction::Retrieve);
  EXPECT_EQ(std::pair(ValueOf(1), ValueOf(2)), std::pair(0x1000ul, 1ul));
  EXPECT_EQ(CheckControlCondition(Q(3)), ConditionState::Visible) << "conditions see the kept value";

  driver_.calls.clear();
  EXPECT_EQ(Change(1, 0x400000), Status::Success);
  EXPECT_THAT(driver_.calls, ElementsAre(Call{BrowserAction::Changing, 1, IfrType::U64, 0x400000},
                                         Call{BrowserAction::Changed, 1, IfrType::U64, 0x400000}));
  EXPECT_EQ(std::tuple(ValueOf(1), ValueOf(2), ValueOf(3)), std::tuple(0x400000ul, 1ul, 0ul));

  driver_.Replace(
      WithStore(Form(1, {Text(5), Numeric({.id = 1, .offset = kNoOffset, .store = 0, .width = 8})})));
  ProcessPackageNotifyQueue();
  EXPECT_EQ(ValueOf(1, ListDynamicFormSets().at(0).top_page), 0x400000u)
      << "forms that their driver updates keep the values";
  EXPECT_EQ(SaveSetupChanges(), Status::Success);
  EXPECT_EQ(driver_.block, Bytes(kBlockSize)) << "nothing is stored for them";
}

TEST_F(Callbacks, StoreZeroIsNoStoreUnlessItsSetupVariableExists) {
  driver_.on_callback = [](auto&, auto&, auto&) { return Status::Success; };
  Start({Checkbox({.id = 1, .store = 0, .flags = kCallback}), Checkbox({.id = 2, .offset = 0})});
  Set(1, 1);
  EXPECT_EQ(std::pair(ValueOf(1), ValueOf(2)), std::pair(1ul, 0ul)) << "the first has a value of its own";
  EXPECT_EQ(SaveSetupChanges(), Status::Success) << "and no store to be saved to";
}

TEST_F(Callbacks, ADriverThatWritesOnTheConsoleLeavesNoCursorThere) {
  Start(Numeric({.id = 1, .flags = kCallback}));
  efi::SimpleTextOutputProtocol& console = *gST->con_out;
  const auto output = console.OutputString;
  for (const bool writes : {true, false}) {
    console.EnableCursor(&console, true);
    driver_.on_callback = [writes](auto&, auto&, auto&) {
      if (writes) gST->con_out->OutputString(gST->con_out, u"Invalid IP address!");
      return Status::InvalidParameter;
    };
    EXPECT_EQ(Change(1, 5), Status::InvalidParameter);
    EXPECT_EQ(console.mode->cursor_visible, !writes);
    EXPECT_EQ(console.OutputString, output) << "the console is given back";
  }
  EXPECT_NE(ConsoleText().find(u"Invalid IP address!"), std::u16string::npos);
}

TEST_F(Callbacks, ADriverThatRefusesOnlyOnceChangedUndoesTheChangeToo) {
  driver_.block[0] = 1;
  Start(Numeric({.id = 1, .flags = kCallback}));
  for (const auto& [answer, kept] : {std::pair(Status::InvalidParameter, 1u), std::pair(Status::NotFound, 7u),
                                     std::pair(Status::Unsupported, 7u)}) {
    Set(1, 1);
    driver_.on_callback = [refusal = answer](const Call& call, auto&, auto&) {
      return call.action == BrowserAction::Changed ? refusal : Status::Success;
    };
    EXPECT_EQ(IsError(Change(1, 7)), kept == 1) << efi::StatusName(answer);
    EXPECT_EQ(ValueOf(1), kept) << efi::StatusName(answer);
  }
}

TEST_F(Callbacks, ARequestedDiscardIsNotUndone) {
  driver_.block[0] = 1;
  Start(Numeric({.id = 1, .flags = kCallback}));
  gCurrentPageNumber = 1;
  driver_.on_callback = [](const Call& call, auto&, efi::BrowserActionRequest& request) {
    if (call.action == BrowserAction::Changing) request = efi::BrowserActionRequest::FormDiscard;
    return Status::Success;
  };
  Set(1, 2);
  Change(1, 3);
  EXPECT_EQ(ValueOf(1), 1u);
}

TEST_F(Callbacks, ARequestedDiscardEmptiesAnElementThatItsDriverHoldsNoValueFor) {
  constexpr StringId kElement = 7;
  driver_.Publish(FormSet(kSetGuid, {VarStore(1, kSetGuid, "Data", kBlockSize), NameValueStore(2, kSetGuid),
                                     Form(1, {String({.id = 1, .offset = kElement, .store = 2}, 8),
                                              Numeric({.id = 2, .flags = kCallback})})}),
                  {{kElement, u"name"}});
  StartEngine();
  gCurrentPageNumber = 1;
  const VariableIndex element = Q(1).variable;
  EXPECT_EQ(GetCachedVariableCopy(element), Bytes(16)) << "the driver's block holds no elements";
  ASSERT_FALSE(IsError(WriteQuestionValue(element, 0, ByteWriter().Utf16Z(u"pxe").span())));
  driver_.on_callback = [](const Call& call, auto&, efi::BrowserActionRequest& request) {
    if (call.action == BrowserAction::Changing) request = efi::BrowserActionRequest::FormDiscard;
    return Status::Success;
  };
  Change(2, 1);
  EXPECT_EQ(GetCachedVariableCopy(element), Bytes(16));
}

TEST_F(Callbacks, LongValuesAndTexts) {
  driver_.block[39] = 9;
  Start({OrderedList({.id = 1, .flags = kCallback}, 10, Option(1, 1, 0, IfrType::U32)),
         String({.id = 2, .offset = 40, .flags = kCallback}, 3)});
  driver_.on_callback = [&](const Call& call, efi::IfrTypeValue& value, auto&) {
    if (call.type == IfrType::Buffer) ++reinterpret_cast<uint8_t*>(&value)[39];
    if (call.type == IfrType::String)
      value.string = HiiAddStringAllLanguages(driver_.hii_handle, u"far too long");
    return Status::Success;
  };
  CallFormCallBackAllPages(FormAction::Retrieve);
  const Bytes working = GetCachedVariableCopy(Q(1).variable);
  EXPECT_EQ(Bytes(&working[39], &working[48]), (Bytes{10, 'f', 0, 'a', 0, 'r', 0, 0, 0}));
}

// Each opening of the forms calls every text question's driver; a new id each time would grow its package.
TEST_F(Callbacks, ATextQuestionsDriverGetsANewIdOnlyForANewText) {
  Start(String({.id = 1, .flags = kCallback}, 3));
  std::vector<StringId> ids;
  std::vector<std::u16string> texts;
  driver_.on_callback = [&](const Call& call, auto&, auto&) {
    ids.push_back(static_cast<StringId>(call.value));
    texts.push_back(HiiText(driver_.hii_handle, ids.back()));
    return Status::Success;
  };
  CallFormCallBackAllPages(FormAction::Retrieve);
  CallFormCallBackAllPages(FormAction::Retrieve);
  // Forms that the driver replaces leave the texts of its package list as they are.
  driver_.Replace(WithStore(Form(1, String({.id = 1, .flags = kCallback}, 3))));
  ProcessPackageNotifyQueue();
  CallFormCallBackAllPages(FormAction::Retrieve);
  // A driver may write into the id that it was given; that id no longer holds the question's text.
  HiiSetStringForLanguage(driver_.hii_handle, ids.back(), "en-US", u"mine");
  CallFormCallBackAllPages(FormAction::Retrieve);
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_EQ(ids[1], ids[2]) << "the forms were replaced";
  EXPECT_NE(ids[3], ids[2]);
  EXPECT_THAT(texts, ElementsAre(u"", u"", u"", u""));
}

TEST_F(Callbacks, PasswordsAreNeitherKeptNorEncodedTwice) {
  const Bytes package =
      FormSet(kSetGuid, {VarStore(1, kSetGuid, "Passwords", 81), VarStore(2, kSetGuid, "Drives", 40),
                         Form(1, {Password({.id = 1, .flags = kCallback}, 20),
                                  Password({.id = 2, .store = 2, .flags = kCallback}, 20)})});
  UseSetupData({package},
               "variable 5 11111111-2222-3333-4444-555555555555 Passwords\n"
               "variable 6 11111111-2222-3333-4444-555555555555 Drives");
  driver_.Publish(package);
  StartEngine();
  std::vector<std::u16string> seen;
  driver_.on_callback = [&](const Call& call, auto&, auto&) {
    if (call.action != BrowserAction::Changed) seen.push_back(HiiText(driver_.hii_handle, call.value));
    return Status::Success;
  };
  gWorkingValues.Set(var::kDriveSecurity, Bytes(40));
  for (const uint16_t id : {1, 2}) {
    SnapshotControlString(Q(id), u"SECRET");
    SnapshotControlValue(&Q(id));
    CallFormCallBack(Q(id), FormAction::Change);
  }
  const Bytes encoded = gWorkingValues.Get(var::kPasswords);
  EXPECT_NE(encoded, Bytes(encoded.size()));
  EXPECT_NE(ValueOf(1), 0x0052'0043'0045'0053u) << "stored in the clear";
  EXPECT_EQ(gWorkingValues.Get(var::kDriveSecurity), Bytes(40));

  CallFormCallBack(Q(1), FormAction::Retrieve);
  EXPECT_EQ(gWorkingValues.Get(var::kPasswords), encoded);
  EXPECT_THAT(seen, ElementsAre(u"SECRET", u"SECRET", u""));
  for (const auto& language : gPackageLists[driver_.hii_handle].languages) {
    for (const auto& [id, text] : language.texts) EXPECT_NE(text, u"SECRET");
  }
}

// The blanking waits in the languages not shown, and must survive the driver replacing its forms meanwhile.
TEST_F(Callbacks, APasswordIsBlankedInEveryLanguageAlsoWhenTheFormsAreReplaced) {
  WriteVariable(kPlatformLangCodesVariable, kVolatileRuntime, ByteWriter().AsciiZ("en-US;de-DE").span());
  const Code password = Password({.id = 1, .flags = kCallback}, 20);
  Start(password);
  gPackageLists[driver_.hii_handle].languages.push_back({"de-DE"});
  driver_.on_callback = [](const Call&, auto&, auto&) { return Status::Success; };
  for (int round = 0; round < 2; ++round) {
    SnapshotControlString(Q(1), u"SECRET");
    CallFormCallBack(Q(1), FormAction::Change);
  }
  driver_.Replace(WithStore(Form(1, password)));
  ProcessPackageNotifyQueue();
  WritePendingTexts();
  for (const auto& language : gPackageLists[driver_.hii_handle].languages) {
    for (const auto& [id, text] : language.texts) EXPECT_NE(text, u"SECRET") << language.code << ' ' << id;
  }
}

TEST_F(Callbacks, ARefreshGroupReadsItsQuestionAgain) {
  Start({Numeric({.id = 1, .flags = kCallback}, RefreshGroup(kOtherGuid)),
         Numeric({.id = 2, .offset = 1, .flags = kCallback})});
  Answer(Status::Success);
  driver_.block[0] = driver_.block[1] = 4;
  SignalEventGroup(kOtherGuid);
  EXPECT_EQ(std::pair(ValueOf(1), ValueOf(2)), std::pair(4ul, 0ul));
  EXPECT_EQ(driver_.calls.size(), 2u);

  driver_.block[0] = 5;
  {
    const RefreshHold hold;
    SignalEventGroup(kOtherGuid);
    EXPECT_EQ(ValueOf(1), 4u);
  }
  EXPECT_EQ(ValueOf(1), 5u);

  // In the middle of a change, it must leave that change's snapshot alone.
  SnapshotControlValue(&Q(2));
  Set(2, 9);
  SignalEventGroup(kOtherGuid);
  Answer(Status::DeviceError);
  CallFormCallBack(Q(2), FormAction::Change);
  EXPECT_EQ(ValueOf(2), 0u);
}

}  // namespace
}  // namespace fake::forms
