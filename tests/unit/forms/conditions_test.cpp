#include "engine/forms/control_editing.h"
#include "engine/forms/control_values.h"
#include "engine/ifr/accessors.h"
#include "engine/state.h"
#include "engine/values/setup_actions.h"
#include "tests/support/firmware/runtime.h"
#include "tests/unit/forms/forms_test.h"

namespace fake::forms {
namespace {

using Conditions = FormsTest;
using enum ConditionState;

constexpr IfrOp kTrue = IfrOp::True, kFalse = IfrOp::False;

Code Row(uint16_t id) { return Checkbox({.id = id, .offset = id}); }

TEST_F(Conditions, OnlyTheEnclosingOnesCount) {
  driver_.Publish(WithStore({
      Form(1, {Row(1), GrayOutIf(kTrue, {SuppressIf(kTrue, Row(2)), SuppressIf(kFalse, Row(3))}),
               SuppressIf(kFalse, {GrayOutIf(kTrue, Row(4)), Row(5)}), SuppressIf(EqIdVal(99, 0), Row(6)),
               Scope(IfrOp::DisableIf, {}, {kTrue, GrayOutIf(kTrue, Row(7))})}),
      SuppressIf(EqIdVal(1, 1), {SuppressIf(kFalse, Form(2)), Form(3, Row(8))}),
  }));
  StartEngine();
  std::vector<ConditionState> states;
  for (uint16_t id = 1; id <= 8; ++id) states.push_back(CheckControlCondition(Q(id)));
  EXPECT_THAT(states,
              ElementsAre(Visible, Suppressed, GrayedOut, GrayedOut, Visible, Visible, Suppressed, Visible));
  Set(1, 1);
  EXPECT_EQ(CheckControlCondition(Q(8)), Suppressed);
}

TEST_F(Conditions, AccessLevels) {
  const Bytes package = WithStore(Form(1, {Row(1), SuppressIf(kFalse, Row(2)), SuppressIf(kTrue, Row(3))}));
  UseSetupData({package}, "access 1 level=2\naccess 2 level=3\naccess 3 level=2");
  driver_.Publish(package);
  StartEngine();
  const auto states = [] {
    return std::vector{CheckControlCondition(Q(1)), CheckControlCondition(Q(2)), CheckControlCondition(Q(3))};
  };
  EXPECT_THAT(states(), ElementsAre(Visible, Visible, Suppressed));
  gSystemAccessLevel = AccessLevel::User;
  EXPECT_THAT(states(), ElementsAre(GrayedOut, Suppressed, Suppressed));
}

TEST_F(Conditions, SuppressedOptionsAreNotOffered) {
  Start({Row(1), OneOf({.id = 2, .width = 2}, {Option(10, 0), SuppressIf(EqIdVal(1, 0), Option(11, 1)),
                                               SuppressIf(kFalse, Option(12, 0x300, 0, IfrType::U16))})});
  EXPECT_THAT(GetControlOptions(Q(2)).options, ElementsAre(ControlOption{10, 0}, ControlOption{12, 0x300}));
  Set(1, 1);
  EXPECT_EQ(GetControlOptions(Q(2)).options.size(), 3u);
}

TEST_F(Conditions, AViolatedCheckKeepsEverythingFromBeingSaved) {
  Start({EfiVarStore(2, kSetGuid, "Plain", 1), Checkbox({.id = 9, .store = 2}),
         Numeric({.id = 1},
                 {InconsistentIf(3, kTrue), NoSubmitIf(3, {IfrOp::This, Number(5), IfrOp::GreaterThan})}),
         Numeric({.id = 2, .offset = 1}, NoSubmitIf(4, EqIdVal(1, 2))),
         String({.id = 3, .offset = 2}, 4,
                NoSubmitIf(5, {IfrOp::This, IfrOp::Length, IfrOp::One, IfrOp::Equal}))},
        {{3, u"by this"}, {4, u"by id"}, {5, u"by text"}});
  Set(9, 1);
  const VariableStore before = gVariables;
  for (const auto& [id, value] : {std::pair(1, 6), {1, 2}, {3, 'x'}}) {
    Set(id, value);
    SaveSetupChanges();
    Set(id, 0);
  }
  EXPECT_THAT(boxes_,
              ElementsAre(u"Submit error: by this", u"Submit error: by id", u"Submit error: by text"));
  EXPECT_EQ(gVariables, before);
  EXPECT_EQ(driver_.route_count, 0);

  Set(1, 5);
  SaveSetupChanges();
  EXPECT_EQ(driver_.block[0], 5);
  EXPECT_NE(gVariables, before);
}

TEST_F(Conditions, AReplicaHasCodeOfItsOwn) {
  const Code template_row = OneOf({.id = 3, .offset = 8, .prompt = 20, .width = 2}, Option(21, 0));
  const Bytes package = WithStore(
      {EfiVarStore(2, kOtherGuid, "Count", 2),
       Form(1, {Row(1), Numeric({.id = 2, .store = 2, .width = 2}), SuppressIf(EqIdVal(1, 7), Row(4)),
                GrayOutIf(EqIdVal(1, 1), {Row(5), SuppressIf(EqIdValList(2, {0xFFFF}), template_row)})})});
  UseSetupData({package}, "special 66666666-7777-8888-9999-AAAAAAAAAAAA flags=action action=1");
  driver_.Publish(package);
  StartEngine();
  EXPECT_EQ(GetConditionCompareValue(Q(4)), kNoCompareValue);
  EXPECT_EQ(GetConditionVariableIndex(Q(4)), Q(1).variable);
  EXPECT_EQ(FindConditionQuestionOpcode(Q(3))->variable, Q(2).variable);

  ControlRecord replica = Q(3);
  const OptionSpec options[] = {{30, 0x1000}, {31, 0xFFFF}};
  SetConditionCompareValue(replica, 2);
  SetControlOptions(replica, options);
  SetControlPrompt(replica, 40);
  SetControlVarOffset(replica, 12);
  const auto describe = [](const ControlRecord& control) {
    return std::tuple(GetConditionCompareValue(control), IfrGetPromptToken(control.opcode),
                      GetControlStorage(control)->offset, GetControlOptions(control).options.back().value);
  };
  EXPECT_EQ(describe(replica), std::tuple(2, 40, 12, 0xFFFF));
  EXPECT_EQ(describe(Q(3)), std::tuple(kTemplateCompareValue, 20, 8, 0));

  Set(1, 1);
  Set(2, 3);
  EXPECT_EQ(CheckControlCondition(replica), GrayedOut);
  Set(2, 2);
  EXPECT_EQ(CheckControlCondition(replica), Suppressed);
}

}  // namespace
}  // namespace fake::forms
