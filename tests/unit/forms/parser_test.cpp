/*
 * Builds form sets opcode by opcode, runs the engine on them and checks the pages, controls,
 * variables and defaults that result. Most cases hand one form's body to Start; those that need
 * several forms, drivers or packages publish by themselves and then call StartEngine. What the
 * parser made is read from the global page and variable lists and through the question lookup of
 * the fixture. Values set in the driver's block or in globals before the start are inputs to the
 * parse.
 */
#include "engine/forms/control_values.h"
#include "engine/forms/form_sets.h"
#include "engine/ifr/accessors.h"
#include "engine/parser/statements.h"
#include "engine/state.h"
#include "engine/values/default_caches.h"
#include "platform/base/format.h"
#include "tests/unit/forms/forms_test.h"

namespace fake::forms {
namespace {

using Parser = FormsTest;

std::vector<ControlType> TypesOn(PageNumber page) {
  std::vector<ControlType> types;
  for (const ControlRecord* control : gPageList[page].controls) types.push_back(control->type);
  return types;
}

TEST_F(Parser, StatementsBecomeControls) {
  Start({Subtitle(3, Text(4)),
         Numeric({.id = 1, .offset = 2, .flags = 0x14, .prompt = 5, .help = 6, .width = 4},
                 {OpWithByte(IfrOp::Refresh, 60), NoSubmitIf(7, IfrOp::False)}, 10, 70000),
         SuppressIf(EqIdVal(1, 11), GrayOutIf(IfrOp::True, Action({.id = 2}))),
         Checkbox({.id = 3}, 0, Op(IfrOp::Guid, ByteWriter().Write(kTaggedCheckboxGuid))), IfrOp::ModalTag,
         IfrOp::Locked, Time({.id = 4}, 0x10)});
  using enum ControlType;
  EXPECT_THAT(TypesOn(1),
              ElementsAre(Subtitle, Text, Numeric, NoSubmitIf, Action, TaggedCheckbox, None, None, Time));
  EXPECT_TRUE(gPageList[1].flags.Has(PageFlag::Modal));

  // The question flags 0x14 arrive as Callback and ResetRequired; Parsed is added by the engine.
  EXPECT_EQ(Q(1).flags, (Flags{ControlFlag::Parsed, ControlFlag::Callback, ControlFlag::ResetRequired}));
  // The Refresh opcode asks for 60 and the control holds 255, while the action below, which has no
  // such opcode, holds 1.
  EXPECT_EQ(std::tuple(Q(1).prompt, Q(1).help, Q(1).refresh), std::tuple(5, 6, 255));
  EXPECT_EQ(std::tuple(IfrGetMinimum(Q(1).opcode), IfrGetMaximum(Q(1).opcode), IfrGetStep(Q(1).opcode)),
            std::tuple(10, 70000, 1));
  EXPECT_EQ(GetControlStorage(Q(1))->width, 4u);
  // Of two nested conditions the control carries the outer one, SuppressIf, not the GrayOutIf
  // directly around it.
  EXPECT_TRUE(Q(2).condition.Is(IfrOp::SuppressIf));
  EXPECT_EQ(Q(2).refresh, 1);
  // Refresh, NoSubmitIf, False and the two ENDs make five.
  EXPECT_EQ(Q(2).key, 5) << "the opcodes in the numeric's scope, with both ENDs";
  // The checkbox stands after the suppressed scope has closed, so no condition may carry over to
  // it from the action.
  EXPECT_FALSE(Q(3).condition || Q(3).flags.Has(ControlFlag::ReadOnly));
  EXPECT_TRUE(Q(4).flags.Has(ControlFlag::ReadOnly));
  EXPECT_EQ(Q(4).refresh, 5);
  EXPECT_FALSE(GetControlStorage(Q(4))) << "it is kept in the clock";

  // The key pair must tell apart the controls that have an opcode: emplace reports false on a
  // repeated pair. Controls without an opcode are exempt.
  std::set<std::pair<int, int>> keys;
  for (const ControlRecord* control : gPageList[1].controls) {
    EXPECT_TRUE(!control->opcode || keys.emplace(control->key, control->second_key).second);
  }
}

TEST_F(Parser, Defaults) {
  // The default's type is Other, so the value is not in the opcode itself but in the expression of
  // a Value scope nested in it.
  const auto by_value = [](const Code& expression) {
    return Scope(IfrOp::Default, ByteWriter().U16(0).Write(IfrType::Other),
                 Scope(IfrOp::Value, {}, expression));
  };
  struct Case {
    Code question;
    // The length of the standard bytes is also the expected width of the control, so the string
    // row, which has none, expects width 0.
    Bytes standard, manufacturing;
    bool evaluated = false;
  };
  // Option flag 0x10 marks the standard default and 0x20 the manufacturing one. Values are stored
  // low byte first and cut to the question's width: 0x10203 in two bytes leaves 3, 2. A lone
  // constant such as 8 is taken at once, but 8 + 1 leaves zero bytes and the EvaluatedDefault
  // flag. The date 0x020107E3 is E3 07, then 1, then 2: the year 2019, month 1, day 2.
  const Case cases[] = {
      {OneOf({}, {Option(1, 4, 0x20), Option(2, 5, 0x10)}), {5}, {4}},
      {Numeric({.width = 2}, {Default(0, 9), Default(0x20, 0x10203, IfrType::U32)}), {9, 0}, {3, 2}},
      {Checkbox({}, 0x03), {1}, {1}},
      {Checkbox({}), {0}, {0}},
      {Numeric({}, by_value(Number(8))), {8}, {0}},
      {Numeric({}, by_value({Number(8), IfrOp::One, IfrOp::Add})), {0}, {0}, true},
      {Date({}, 0, Default(0, 0x020107E3, IfrType::Date)), {0xE3, 7, 1, 2}, {0, 0, 0, 0}},
      {String({}, 8, Default(0, 0x41, IfrType::String)), {}, {}},
      {OrderedList({}, 2, Op(IfrOp::Default, ByteWriter().U16(0).Write(IfrType::Buffer).U16(2).U16(1))),
       {2, 0, 1, 0},
       {0, 0, 0, 0}},
  };
  Code body;
  for (const Case& row : cases) body += row.question;
  Start(body);
  // Each row adds exactly one control to the page, since options and defaults make none, so the
  // row's index is also the control's.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ControlRecord& control = *GetPageControl(1, i);
    EXPECT_EQ(
        std::tuple(control.standard_default, control.manufacturing_default, size_t{control.width},
                   control.flags.Has(ControlFlag::EvaluatedDefault)),
        std::tuple(cases[i].standard, cases[i].manufacturing, cases[i].standard.size(), cases[i].evaluated))
        << "case " << i;
  }
}

TEST_F(Parser, DefaultsFromControlsLeavePlainVariablesAlone) {
  // This is the byte beside the question, set before the start so that the defaults are laid over
  // a block that is not all zero.
  driver_.block[1] = 8;
  Start({EfiVarStore(2, kSetGuid, "Plain", 1), Numeric({.id = 1}, {Default(0, 3), Default(0x20, 4)}),
         Checkbox({.id = 2, .store = 2}, 0x03)});
  for (const auto& [kind, value] : {std::pair(DefaultKind::Standard, 3), {DefaultKind::Manufacturing, 4}}) {
    const ValueCache cache = BuildDefaultsFromControls(kind);
    const Bytes block = cache.Get(Q(1).variable);
    // Only the question's own byte takes the default; its neighbour keeps the 8 from the driver's
    // block.
    EXPECT_THAT(Bytes(&block[0], &block[2]), ElementsAre(value, 8));
    // The checkbox has defaults too, but it lives in a plain EFI variable, and for that the cache
    // gets no entry.
    EXPECT_THAT(cache.Get(Q(2).variable), IsEmpty());
  }
}

TEST_F(Parser, QuestionsWithoutAStoreCannotReachSetup) {
  // Store 9 is never declared, and offset 0xFFFF lies far outside the 64-byte block, so neither
  // question gets storage.
  Start({Checkbox({.id = 1, .store = 9}), Checkbox({.id = 2, .offset = 0xFFFF}),
         Checkbox({.id = 3, .store = 0})});
  EXPECT_FALSE(GetControlStorage(Q(1)) || GetControlStorage(Q(2)));
  // No opcode here declares a variable called Setup; the engine adds it under the form set's GUID.
  const auto implicit = std::ranges::find_if(gVariableList, [](const VariableRecord& variable) {
    return variable.guid == kSetGuid && variable.name == u"Setup";
  });
  ASSERT_NE(implicit, gVariableList.end());
  EXPECT_EQ(implicit->attributes, 7u);
  // Nobody keeps that variable, so store 0 is no store: the question has a value of its own.
  EXPECT_TRUE(gVariableList[Q(3).variable].flags.Has(VariableFlag::QuestionValue));
}

TEST_F(Parser, StoresAreSharedOnlyWhenTheyArePlain) {
  const Code form =
      Form(1, {Checkbox({.id = 1}), Checkbox({.id = 2, .store = 2}),
               Numeric({.id = 3, .offset = 3, .store = 3}), String({.id = 4, .offset = 4, .store = 3}, 5)});
  const Bytes package = WithStore({EfiVarStore(2, kSetGuid, "Plain", 1), NameValueStore(3, kSetGuid), form});
  FormDriver twin{Bytes(kBlockSize)};
  // Both drivers publish the same package, so page 1 belongs to the first and page 2 to its twin,
  // with equal question ids on both.
  for (FormDriver* driver : {&driver_, &twin}) driver->Publish(package, {{3, u"Speed"}, {4, u"Label"}});
  StartEngine();

  // Block and name/value questions belong to their own driver and must not share a variable;
  // question 2, in a plain EFI variable, must share one, as the same GUID and name mean the same
  // variable.
  for (const uint16_t id : {1, 3, 4}) EXPECT_NE(Q(id, 1).variable, Q(id, 2).variable);
  EXPECT_EQ(Q(2, 1).variable, Q(2, 2).variable);
  EXPECT_TRUE(gVariableList[Q(1).variable].flags.empty()) << "a name/value store of its GUID took it over";
  const VariableRecord& label = gVariableList[Q(4).variable];
  // In a name/value store the question's offset is a string id: 4 names Label. The variable holds
  // only this question, so the offset within it is 0, and its ten bytes hold five UTF-16
  // characters.
  EXPECT_EQ(std::tuple(label.name, label.size, GetControlVarOffset(Q(4))), std::tuple(u"Label", 10, 0));
  EXPECT_TRUE(label.holds_text && !gVariableList[Q(3).variable].holds_text);
}

TEST_F(Parser, ParentsFollowLinksButNeverCircle) {
  // No page here has the number 9, so finding it as a parent shows that it came from this setting.
  gDefaultParentPage = 9;
  driver_.Publish(WithStore({Form(10, Ref(20)), Form(20, {Ref(30), Ref(10), Ref(99)}), Form(30),
                             Form(40, Ref(50)), Form(50, Ref(40))}));
  StartEngine();
  std::vector<int> parents, targets;
  for (const PageRecord& page : gPageList) parents.push_back(page.parent);
  for (const ControlRecord* link : gPageList[2].controls) targets.push_back(link->target_page);
  // Entry 0 is no form; forms 10 to 50 are pages 1 to 5. The first page takes the default parent 9
  // although page 2 links back to it. Page 4 is linked only by its own child, page 5, so it falls
  // back to page 1 and no circle forms.
  EXPECT_THAT(parents, ElementsAre(0, 9, 1, 2, 1, 4));
  // The link to form 99, which does not exist, ends with target 0.
  EXPECT_THAT(targets, ElementsAre(3, 1, 0));
  EXPECT_EQ(gPageList[1].flags, (Flags{PageFlag::NotTopLevel, PageFlag::DefaultParent}));
  EXPECT_EQ(gPageList[1].title, kFormSetTitle);
}

TEST_F(Parser, BadFormSetsAreLeftOutAndTheOthersWork) {
  Code zero_length, deep = Form(1);
  // The second byte holds the opcode's length, and with 0 a walk over the opcodes would never move
  // on.
  zero_length.bytes = {0x03, 0x00};
  for (int i = 0; i < 70; ++i) deep = SuppressIf(IfrOp::True, deep);
  Bytes unclosed = WithStore(Form(1));
  // The last two bytes are the END of the form set; with another opcode in their place its scope
  // stays open.
  unclosed[unclosed.size() - 2] = ToUnderlying(IfrOp::True);
  // The form map has 19 bytes of payload, one short of a form id of 2 bytes and a method of 18, a
  // title id and a GUID.
  const Bytes bad[] = {WithStore(Form(1, zero_length)),
                       WithStore(deep),
                       unclosed,
                       WithStore(Form(1, Op(IfrOp::Numeric, ByteWriter().Zeros(8)))),
                       WithStore(Scope(IfrOp::FormMap, ByteWriter().Zeros(19), {})),
                       WithStore(Form(1, Form(2))),
                       FormSet(kOtherGuid, Form(1), kOtherGuid)};
  // A deque builds its drivers in place and never moves them, and they live until the end of the
  // test, past the start of the engine.
  std::deque<FormDriver> drivers(std::size(bad));
  for (size_t i = 0; i < std::size(bad); ++i) drivers[i].Publish(bad[i]);
  Start(Checkbox({.id = 1}));

  // Entry 0 and the one good form: a rejected set must leave no page behind, and, by the next
  // check, no variable of the stores that several of them declare.
  EXPECT_EQ(gPageList.size(), 2u);
  EXPECT_EQ(gVariableList.size(), var::kReservedCount + 2);
  EXPECT_EQ(Q(1).hii_handle, driver_.hii_handle);
  EXPECT_THAT(gLog, HasSubstr("left out"));
}

TEST_F(Parser, TooManyVariablesAreReportedOnceAndKept) {
  Code stores;
  // Ids 2 to 259 give 258 variables on top of the form set's own store.
  for (uint16_t id = 2; id < 260; ++id) stores += EfiVarStore(id, kSetGuid, Format("V%u", id), 1);
  Start(stores);
  // An exact match, so one box for each variable beyond the limit would fail here.
  EXPECT_THAT(boxes_, ElementsAre(u" Unrecoverable Error: Reached VRX Maximum supported variables"));
  // The last store is still recorded, so the limit is reported but does not cut the list.
  EXPECT_EQ(gVariableList.back().name, u"V259");
}

TEST_F(Parser, AMappedQuestionFollowsItsStorage) {
  driver_.block[9] = 3;
  // The question's value is the byte at offset 9 of store 1 times two, so the 3 in the block reads
  // as 6.
  const Code read =
      Scope(IfrOp::Read, {},
            {Op(IfrOp::Get, ByteWriter().U16(1).U16(9).Write(IfrType::U8)), Number(2), IfrOp::Multiply});
  // The standard method is second in the list, so the parser has to look beyond the first entry to
  // accept the form map.
  const auto methods =
      ByteWriter().U16(1).U16(7).Write(kOtherGuid).U16(8).Write(efi::kStandardFormMethodGuid);
  driver_.Publish(WithStore(Scope(IfrOp::FormMap, methods, Numeric({.id = 1}, read))));
  StartEngine();
  EXPECT_EQ(CheckControlCondition(Q(1)), ConditionState::Visible);
  EXPECT_EQ(ValueOf(1), 6u);
}

}  // namespace
}  // namespace fake::forms
