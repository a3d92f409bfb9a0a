#include "frontend/dialogs/change_text.h"

#include <algorithm>

#include "engine/forms/conditions.h"
#include "engine/forms/control_values.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "platform/base/format.h"

namespace foyer {
namespace {

constexpr size_t kBitsPerByte = 8;
constexpr size_t kMostBytes = sizeof(uint64_t);

}  // namespace

bool IsListedSetting(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::OneOf:
    case ControlType::Checkbox:
    case ControlType::TaggedCheckbox:
    case ControlType::Numeric:
    case ControlType::String:
      break;
    default:
      return false;
  }
  if (!control.opcode) return false;
  if (control.condition) {
    const ConditionState state = CheckControlCondition(control);
    if (state != ConditionState::Visible && state != ConditionState::GrayedOut) return false;
  }
  // A replicated row repeats another control's setting.
  return GetConditionCompareValue(control) == kNoCompareValue;
}

std::u16string SettingPrompt(const ControlRecord& control) {
  std::u16string prompt = HiiText(control.hii_handle, control.prompt);
  prompt.erase(prompt.find_last_not_of(u' ') + 1);
  TrimLeadingSpaces(prompt, prompt.size());
  return prompt;
}

size_t TrimLeadingSpaces(std::u16string& text, size_t length) {
  const size_t within = std::min(length, text.size());
  size_t blanks = 0;
  while (blanks < within && text[blanks] == u' ') ++blanks;
  text = text.substr(blanks, within - blanks);
  return length;
}

uint64_t FindCurrentOptionIndex(const ControlRecord& control, std::span<const uint64_t> option_values) {
  const auto slice = GetControlStorage(control);
  if (!slice || slice->width == 0) return 0;
  const auto value = ReadQuestionNumber(slice->variable, slice->offset, std::min(slice->width, kMostBytes));
  if (!value) return 0;
  const auto found = std::ranges::find(option_values, *value);
  return found == option_values.end() ? 0 : static_cast<uint64_t>(found - option_values.begin());
}

std::u16string NumberToText(NumberDisplay display, size_t width, uint64_t value) {
  const size_t bits = std::clamp<size_t>(width, 1, kMostBytes) * kBitsPerByte;
  const uint64_t mask = bits == kMostBytes * kBitsPerByte ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
  value &= mask;
  if (display == NumberDisplay::Hexadecimal) return Format(u"%x", value);
  if (display == NumberDisplay::Unsigned) return Format(u"%u", value);
  const uint64_t sign = uint64_t{1} << (bits - 1);
  const auto signed_value = static_cast<int64_t>((value ^ sign) - sign);
  return Format(u"%d", signed_value);
}

}  // namespace foyer
