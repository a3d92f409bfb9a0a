// What an opcode says about its statement. Each answers 0 for a null opcode and for one that has no such
// field.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/ifr/opcode.h"

namespace foyer {

bool IfrIsQuestion(const ifr::Opcode& opcode);
// SUPPRESS_IF, GRAY_OUT_IF and DISABLE_IF, and the checks.
bool IfrIsCondition(const ifr::Opcode& opcode);
// INCONSISTENT_IF and NO_SUBMIT_IF.
bool IfrIsCheck(const ifr::Opcode& opcode);
// An operand or an operation.
bool IfrIsExpression(const ifr::Opcode& opcode);

// Of a question only; ControlRecord::prompt also covers texts and subtitles.
uint16_t IfrGetPromptToken(const ifr::Opcode& opcode);
// Of a question or a TEXT.
uint16_t IfrGetHelpToken(const ifr::Opcode& opcode);
// Of a FORM, SUBTITLE or FORM_SET.
uint16_t IfrGetTitleToken(const ifr::Opcode& opcode);
// The right-hand text of a TEXT.
uint16_t IfrGetSecondTextToken(const ifr::Opcode& opcode);

// The limits of a NUMERIC's value, or of a PASSWORD's or STRING's length in characters.
uint64_t IfrGetMinimum(const ifr::Opcode& opcode);
uint64_t IfrGetMaximum(const ifr::Opcode& opcode);
uint64_t IfrGetStep(const ifr::Opcode& opcode);
// How a NUMERIC or ONE_OF is shown: efi::kIfrDisplaySigned, kIfrDisplayUnsigned or kIfrDisplayHex.
uint8_t IfrGetDisplayFormat(const ifr::Opcode& opcode);

// The bytes that the question stores. An ORDERED_LIST is sized by its options and has 0 here.
size_t IfrGetStorageWidth(const ifr::Opcode& opcode);
// The question's offset field as it stands. GetControlVarOffset also knows of name/value stores.
uint16_t IfrGetVarOffset(const ifr::Opcode& opcode);

// Where a DATE or TIME keeps its value; Variable for every other opcode.
enum class ClockStorage : uint8_t { Variable = 0x00, RealTimeClock = 0x10, WakeUpTime = 0x20 };
ClockStorage IfrGetClockStorage(const ifr::Opcode& opcode);

// The bytes of an inline value of that type; 0 for a type that has no fixed size.
size_t IfrTypeWidth(efi::IfrType type);

// Where an EQ_ID_VAL holds its value, or an EQ_ID_VAL_LIST its first.
size_t IfrComparedValueOffset(const ifr::Opcode& comparison);

// The value that the first EQ_ID_VAL in a SUPPRESS_IF compares with, when that scope encloses `inner`.
inline constexpr uint16_t kNoSuppressIfValue = 0xFFFF;
uint16_t GetSuppressIfCompareValue(const ifr::Opcode& suppress_if, const ifr::Opcode& inner);
// An ACTION under a SUPPRESS_IF that compares with this value is called back at every refresh.
inline constexpr uint16_t kRefreshingActionValue = 11;

// The outermost condition whose scope holds `opcode`, looking no further out than the scope `within`.
ifr::Opcode IfrFindOutermostCondition(const ifr::Opcode& opcode, const ifr::Opcode& within = {});

// Calls `visit` for each condition around `inner`, from `outermost` inwards, until it answers false. Returns
// whether it never did. When `outermost` does not enclose `inner`, it alone is visited.
template <typename Visitor>
bool IfrVisitConditions(const ifr::Opcode& outermost, const ifr::Opcode& inner, const Visitor& visit) {
  if (!outermost.Encloses(inner)) return !IfrIsCondition(outermost) || visit(outermost);
  const ifr::Opcode parent = inner.Parent();
  if (parent != outermost && !IfrVisitConditions(outermost, parent, visit)) return false;
  return !IfrIsCondition(parent) || visit(parent);
}

}  // namespace foyer
