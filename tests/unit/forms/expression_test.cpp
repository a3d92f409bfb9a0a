#include "engine/ifr/expression.h"

#include "tests/support/firmware/hii.h"
#include "tests/unit/forms/forms_test.h"

namespace fake::forms {
namespace {

using O = efi::IfrOp;
using Val = ifr::Value;

class Expression : public FormsTest {
 protected:
  Expression() {
    driver_.block[0] = 7;
    driver_.block[4] = 5, driver_.block[6] = 1;
    const Code twice = {OpWithByte(O::RuleRef, 3), OpWithByte(O::RuleRef, 3), O::Add};
    Start({Numeric({.id = 1}), Numeric({.id = 2, .offset = 4, .width = 4}),
           Rule(1, {QuestionRef(1), O::One, O::Add}), Rule(2, OpWithByte(O::RuleRef, 2)), Rule(3, twice)});
  }

  // A string operand.
  Code S(const std::u16string& text) {
    auto& list = gPackageLists[driver_.hii_handle];
    list.languages[0].texts[++list.last_string_id] = text;
    return OpWithWord(O::StringRef1, list.last_string_id);
  }

  static ifr::Opcode Holder(IfrOp op, const Code& code) {
    return ifr::Opcode::FromCode(Scope(op, {}, code).bytes);
  }
  static Result<Val> Evaluate(const Code& code) {
    ControlContext context(Q(1));
    return EvaluateExpression(Holder(O::SuppressIf, code), context);
  }
  static std::optional<uint64_t> EvaluateMapped(const Code& code) {
    ControlContext context(Q(1));
    return EvaluateScopedExpression(Holder(O::Read, code), context);
  }
};

TEST_F(Expression, Values) {
  const auto N = Number;
  const Val yes = Val::Boolean(true), no = Val::Boolean(false);
  const std::pair<Code, Val> cases[] = {
      {{EqIdVal(1, 7), Text(1)}, yes},
      {{Scope(O::True, {}, O::Not), Text(1)}, no},
      {EqIdVal(2, 5), no},
      {EqIdValList(2, {3, 5}), yes},
      {Op(O::EqIdValList, ByteWriter().U16(1).U16(0xFFFF).U16(3)), no},
      {Op(O::EqIdId, ByteWriter().U16(1).U16(2)), no},
      {{O::True, O::False, O::Or, O::True, O::And}, yes},
      {{O::Ones, O::Zero, O::LessThan}, yes},
      {{O::This, N(7), O::GreaterEqual}, yes},
      {{N(1), N(65), O::ShiftLeft}, Val::Number(2)},
      {{N(3), N(5), O::Subtract}, Val::Number(-2)},
      {{N(17), N(0x100000005), O::Modulo}, Val::Number(2)},
      {{N(6), O::Dup, O::Multiply, O::BitwiseNot, N(0xFF), O::BitwiseAnd}, Val::Number(219)},
      {{O::True, N(1), N(2), O::Conditional}, Val::Number(2)},
      {O::Version, Val::Number(0x231, IfrType::U16)},
      {{N(2), O::QuestionRef2}, Val::Number(0x10005)},
      {{N(1), Op(O::QuestionRef3, ByteWriter().U16(0).Write(kSetGuid))}, Val::Number(7)},
      {{N(100), OpWithByte(O::RuleRef, 1), O::Add}, Val::Number(108)},
      {{N(255), OpWithByte(O::ToString, 2)}, Val::Text(u"ff")},
      {{N(255), OpWithByte(O::ToString, 3)}, Val::Text(u"FF")},
      {{O::Ones, OpWithByte(O::ToString, 0)}, Val::Text(u"-1")},
      {{O::True, OpWithByte(O::ToString, 0)}, Val::Text(u"True")},
      {{S(u"at 0x1f."), O::ToUint}, Val::Number(31)},
      {{S(u"31"), O::ToUint}, Val::Number(0)},
      {{S(u"true"), O::ToBoolean}, yes},
      {{S(u"TRUE"), O::ToBoolean}, Val()},
      {{S(u"ab"), S(u"c"), O::Catenate, S(u"abc"), O::Equal}, yes},
      {{S(u"a"), S(u"b"), O::Catenate, S(u"a"), S(u"c"), O::Catenate, O::LessThan}, yes},
      {{S(u"abcdef"), N(2), N(10), O::Mid}, Val::Text(u"cdef")},
      {{S(u"abcdef"), N(7), N(1), O::Mid}, Val::Text(u"")},
      {{S(u"a,,b"), S(u","), N(2), O::Token}, Val::Text(u"b")},
      {{S(u"a,b"), S(u""), O::Ones, O::Token}, Val::Text(u"")},
      {{S(u"aBab"), S(u"b"), N(1), OpWithByte(O::Find, 0)}, Val::Number(3)},
      {{S(u"aBab"), S(u"b"), N(1), OpWithByte(O::Find, 1)}, Val::Number(1)},
      {{S(u"ab"), S(u""), N(2), OpWithByte(O::Find, 0)}, Val::Number(UINT64_MAX)},
      {{S(u"ab1"), S(u"09"), N(0), OpWithByte(O::Span, 0)}, Val::Number(2)},
      {{S(u"12"), S(u"09"), N(0), OpWithByte(O::Span, 1)}, Val::Number(2)},
      {{N(999), O::StringRef2, O::Length}, Val::Number(0)},
      {{S(u"aB"), O::ToUpper}, Val::Text(u"AB")},
      {{S(u"a*"), S(u"abc"), O::Match}, yes},
  };
  const StringId last_id = gPackageLists[driver_.hii_handle].last_string_id;
  for (const auto& [code, expected] : cases) {
    EXPECT_EQ(Evaluate(code).value_or(Val::Text(u"failed")), expected) << testing::PrintToString(code.bytes);
  }
  EXPECT_EQ(gPackageLists[driver_.hii_handle].last_string_id, last_id) << "evaluating uses up string ids";
}

TEST_F(Expression, Failures) {
  Code doubling = S(u"x");
  for (int i = 0; i < 40; ++i) doubling += {O::Dup, O::Catenate};
  const std::pair<Code, Status> cases[] = {
      {{}, Status::AccessDenied},
      {{O::True, O::And}, Status::AccessDenied},
      {{O::True, O::True}, Status::InvalidParameter},
      {{O::One, O::Not}, Status::InvalidParameter},
      {{O::One, O::One, O::One, O::Conditional}, Status::InvalidParameter},
      {{O::One, Number(0x100000000), O::Divide}, Status::InvalidParameter},
      {{S(u"1"), O::One, O::Equal}, Status::InvalidParameter},
      {{O::One, O::One, O::Catenate}, Status::Unsupported},
      {{O::True, O::Security, O::And}, Status::Unsupported},
      {{OpWithWord(O::StringRef1, 999), O::ToUint}, Status::NotFound},
      {EqIdVal(99, 0), Status::NotFound},
      {{Number(0x10001), O::QuestionRef2}, Status::NotFound},
      {OpWithByte(O::RuleRef, 9), Status::NotFound},
      {OpWithByte(O::RuleRef, 2), Status::OutOfResources},
      {OpWithByte(O::RuleRef, 3), Status::OutOfResources},
      {doubling, Status::OutOfResources},
  };
  for (const auto& [code, expected] : cases) {
    EXPECT_EQ(Evaluate(code).status(), expected) << testing::PrintToString(code.bytes);
  }
}

TEST_F(Expression, MappedValues) {
  const auto at = [](IfrOp op, uint16_t offset) {
    return Op(op, ByteWriter().U16(1).U16(offset).Write(IfrType::U8));
  };
  const Code map = Scope(O::Map, {}, {Number(5), Number(50), Number(7), Number(70)});
  EXPECT_EQ(EvaluateMapped({at(O::Get, 4), map}), 50u);
  EXPECT_EQ(EvaluateMapped({Number(6), map}), std::nullopt);
  EXPECT_EQ(EvaluateMapped({O::This, Number(7), O::Equal, Number(1), Number(2), O::Conditional}), 2u);

  EXPECT_EQ(EvaluateMapped({O::This, map, at(O::Set, 0)}), 70u);
  EXPECT_EQ(EvaluateMapped({O::Undefined, at(O::Set, 0)}), std::nullopt);
  EXPECT_EQ(ValueOf(1), 70u);
}

}  // namespace
}  // namespace fake::forms
