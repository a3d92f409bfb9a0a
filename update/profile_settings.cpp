#include "update/profile_settings.h"

#include <algorithm>

#include "engine/forms/control_values.h"
#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/escape_sequences.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "frontend/dialogs/change_text.h"
#include "platform/base/byte_reader.h"
#include "platform/protocols/board_forms.h"

namespace foyer {
namespace {

// Pages of read-outs, lists and tools, whose questions are no settings of the user.
constexpr uint16_t kUnlistedForms[] = {0x2762, 0x2715, 0x2761, 0x2736, 0x2729, 0x2726, 0x2727,
                                       0x2728, 0x2813, 0x2823, 0x272A, 0x272B, 0x28FC};
constexpr size_t kMostNumberBytes = sizeof(uint64_t);

bool IsListedPage(const PageRecord& page) {
  if (page.form_id == 0 || page.flags.Has(PageFlag::DefaultParent)) return false;
  const PageIdRecord* identity = GetPageIdRecord(page);
  return identity && identity->guid == kMainFormSetGuid &&
         std::ranges::count(kUnlistedForms, page.form_id) == 0;
}

std::u16string OptionText(const ControlRecord& control) {
  const ControlOptions choices = GetControlOptions(control);
  if (choices.options.empty()) return {};
  std::vector<uint64_t> values;
  for (const ControlOption& option : choices.options) values.push_back(option.value);
  const StringId token = choices.options[FindCurrentOptionIndex(control, values)].text;
  return token == kNoString ? std::u16string() : HiiText(choices.hii_handle, token);
}

std::u16string NumberText(const ControlRecord& control, const QuestionSlice& slice) {
  const size_t width = std::min(slice.width, kMostNumberBytes);
  const NumberDisplay display = control.opcode.Is(efi::IfrOp::Numeric)
                                    ? static_cast<NumberDisplay>(IfrGetDisplayFormat(control.opcode))
                                    : NumberDisplay::Hexadecimal;
  return NumberToText(display, width, ReadQuestionNumber(slice.variable, slice.offset, width).value_or(0));
}

std::u16string StringText(const QuestionSlice& slice) {
  Bytes value(slice.width, 0);
  if (IsError(ReadQuestionValue(slice.variable, slice.offset, value))) return {};
  return ByteReader(value).Utf16Field(value.size() / sizeof(char16_t));
}

std::u16string ValueText(const ControlRecord& control) {
  const auto slice = GetControlStorage(control);
  if (!slice) return {};
  switch (control.type) {
    case ControlType::Numeric:
      return NumberText(control, *slice);
    case ControlType::String:
      return StringText(*slice);
    default:
      return OptionText(control);
  }
}

}  // namespace

std::vector<SettingLine> ListProfileSettings() {
  std::vector<SettingLine> lines;
  for (const PageRecord& page : gPageList) {
    if (!IsListedPage(page)) continue;
    for (const ControlRecord* control : page.controls)
      if (control && IsListedSetting(*control))
        lines.push_back({SettingPrompt(*control), StripEscapeSequences(ValueText(*control))});
  }
  return lines;
}

}  // namespace foyer
