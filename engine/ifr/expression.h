// The evaluator of IFR expressions, which are in postfix form. It keeps no state between calls.
#pragma once

#include <optional>
#include <string>

#include "engine/ifr/opcode.h"
#include "platform/uefi/result.h"

namespace foyer::ifr {

struct Value {
  static Value Number(uint64_t number, efi::IfrType type = efi::IfrType::U64) { return {type, number, {}}; }
  static Value Boolean(bool truth) { return {efi::IfrType::Boolean, truth, {}}; }
  // A computed text. It never enters the string package, so evaluating uses up no string ids.
  static Value Text(std::u16string text) { return {efi::IfrType::String, kComputedText, std::move(text)}; }

  bool IsTrue() const { return type < efi::IfrType::Other && number != 0; }
  bool operator==(const Value&) const = default;

  static constexpr uint64_t kComputedText = UINT64_MAX;

  efi::IfrType type = efi::IfrType::Other;  // Other is the undefined value.
  uint64_t number = 0;                      // Of a string, its id or kComputedText.
  std::optional<std::u16string> text;       // None also for a string id that has no text.
};

// Where QUESTION_REF3 looks for its question; all zero for the expression's own page.
struct QuestionPlace {
  Guid form_set{};
  StringId device_path = 0;
};

// What an expression can ask of the form that it belongs to.
class Context {
 public:
  // NoMapping says that the place is ambiguous, which makes the whole expression undefined.
  virtual Result<uint64_t> Question(uint16_t question_id, const QuestionPlace& place) = 0;
  virtual Result<Value> This() = 0;
  // The RULE opcode of that id, or null.
  virtual Opcode Rule(uint8_t rule_id) = 0;
  virtual std::optional<std::u16string> Text(StringId id) = 0;
  virtual Result<uint64_t> Get(const efi::IfrStorageAccess& location) = 0;
  virtual Status Set(const efi::IfrStorageAccess& location, uint64_t value) = 0;

 protected:
  ~Context() = default;
};

// The value of the expression with which the scope of `holder` (a condition or a VALUE) begins; undefined for
// any other opcode. It fails with AccessDenied when an operand is missing, InvalidParameter or Unsupported
// when one has the wrong type or several values are left, NotFound when a lookup fails, and OutOfResources
// when it does not come to an end.
Result<Value> EvaluateExpression(const Opcode& holder, Context& context);

// The value of a READ, WRITE or VALUE expression of a mapped question; none when it has no result. These know
// only numbers, but also GET, SET and MAP, and pass over every other opcode.
std::optional<uint64_t> EvaluateScopedExpression(const Opcode& holder, Context& context);

// Negative, zero or positive. Numbers compare as signed; a string compares only with a string.
Result<int> CompareExpressionValues(const Value& left, const Value& right);

}  // namespace foyer::ifr
