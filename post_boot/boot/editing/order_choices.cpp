#include "post_boot/boot/editing/order_choices.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/forms/conditions.h"
#include "engine/forms/control_editing.h"
#include "engine/forms/control_values.h"
#include "engine/ifr/accessors.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/option_tables.h"
#include "strings/common.h"

namespace foyer {
namespace {

using Choices = std::vector<OptionSpec>;

// The low bits of an option's flags are the type of its value.
constexpr uint8_t kWordChoice = ToUnderlying(efi::IfrType::U16);
constexpr uint8_t kDefaultWordChoice = kWordChoice | efi::kIfrOptionDefault;

// Every row of an order lists the same names, so the rows share their strings.
class NameTokens {
 public:
  void UsePackageList(HiiHandle strings) {
    if (std::exchange(strings_, strings) != strings) tokens_.clear();
  }

  StringId Get(HiiHandle strings, size_t index, std::u16string_view name) {
    if (strings != strings_) return HiiAddStringAllLanguages(strings, name);
    if (index >= tokens_.size()) tokens_.resize(index + 1, kNoString);
    StringId& token = tokens_[index];
    if (token != kNoString && HiiGetString(strings, token) == name) return token;
    // After an edit, rows that are on screen may still show the old text under the old token.
    const bool reuse = token != kNoString && !gValuesModified;
    token = reuse ? SetStringAllLanguages(strings, token, name) : HiiAddStringAllLanguages(strings, name);
    return token;
  }

 private:
  HiiHandle strings_ = nullptr;
  std::vector<StringId> tokens_;
};

NameTokens gBootTokens;
NameTokens gDriverTokens;
NameTokens gLegacyTokens;

void AddChoice(Choices& choices, StringId name, uint16_t value, size_t position) {
  choices.push_back({name, value, choices.size() == position ? kDefaultWordChoice : kWordChoice});
}

void FinishRow(ControlRecord& control, Choices choices, NameTokens& tokens, uint16_t disabled,
               size_t offset) {
  choices.push_back(
      {tokens.Get(control.hii_handle, choices.size(), OwnText(str::kDisabled)), disabled, kWordChoice});
  SetControlOptions(control, choices);
  SetControlVarOffset(control, static_cast<uint16_t>(offset));
  control.help = IfrGetHelpToken(control.opcode);
}

void BuildOptionRow(ControlRecord& control, size_t position, const OptionTable& table, NameTokens& tokens,
                    uint16_t disabled) {
  tokens.UsePackageList(control.hii_handle);
  Choices choices;
  for (const LoadOptionRecord& option : table)
    AddChoice(choices, tokens.Get(control.hii_handle, choices.size(), GetBootOptionName(option)),
              option.number, position);
  FinishRow(control, std::move(choices), tokens, disabled, position * sizeof(uint16_t));
}

StringId ItemToken(const OptionTable& table, NameTokens& tokens, HiiHandle strings, size_t index) {
  return index < table.size() ? tokens.Get(strings, index, GetBootOptionName(table[index])) : kNoString;
}

// The copies made so far. The row is built anew each time that its page comes up, and a copy of its own each
// time would grow the string database without end.
std::map<std::tuple<HiiHandle, HiiHandle, StringId>, StringId> gOwnCopies;

// Each language keeps its own translation, since this is the row that changes the language. A text that reads
// alike in every language, such as a replica's numbered prompt, is kept by setup alone: nobody else reads it.
StringId CopyToOwnPackage(HiiHandle from, StringId token) {
  const std::u16string text = HiiText(from, token);
  std::vector<std::pair<const LanguageEntry*, std::u16string>> translations;
  for (const LanguageEntry& language : Languages()) {
    if (auto translation = HiiGetString(from, token, language.code))
      translations.emplace_back(&language, std::move(*translation));
  }
  if (std::ranges::all_of(translations, [&](const auto& translation) { return translation.second == text; }))
    return HiiKeepStringAllLanguages(gOwnHiiHandle, text);
  StringId& copy = gOwnCopies.try_emplace({gOwnHiiHandle, from, token}, kNoString).first->second;
  if (copy == kNoString || HiiText(gOwnHiiHandle, copy) != text)
    copy = HiiAddStringAllLanguages(gOwnHiiHandle, text);
  for (const auto& [language, translation] : translations)
    HiiSetStringForLanguage(gOwnHiiHandle, copy, language->code, translation);
  return copy;
}

}  // namespace

void BuildBootOrderOptions(ControlRecord& control, size_t position) {
  BuildOptionRow(control, position, gBootOptions, gBootTokens, gBootDisabledMarker);
}

void BuildDriverOrderOptions(ControlRecord& control, size_t position) {
  BuildOptionRow(control, position, gDriverOptions, gDriverTokens, gDriverDisabledMarker);
}

void BuildLegacyDevOrderOptions(ControlRecord& control, size_t position) {
  if (!gCurrentLegacyOption) return;
  gLegacyTokens.UsePackageList(control.hii_handle);
  Choices choices;
  for (const LegacyDeviceEntry& device : gCurrentLegacyOption->legacy_devices)
    AddChoice(choices, gLegacyTokens.Get(control.hii_handle, choices.size(), device.name), device.bbs_index,
              position);
  const size_t first_slot = gCurrentLegacyOption->legacy_group_offset + LegacyDevOrderGroup::kHeaderSize;
  FinishRow(control, std::move(choices), gLegacyTokens, gBootDisabledMarker,
            first_slot + position * sizeof(uint16_t));
}

void BuildDeletionOptions(ControlRecord& control) {
  const std::vector<ControlOption> own = GetControlOptions(control).options;
  if (own.empty()) return;
  const bool drivers = control.variable == var::kDeleteDriverOption;
  const OptionTable& table = drivers ? gDriverOptions : gBootOptions;
  NameTokens& tokens = drivers ? gDriverTokens : gBootTokens;
  tokens.UsePackageList(control.hii_handle);

  Choices choices = {{own.front().text, static_cast<uint16_t>(own.front().value), kDefaultWordChoice}};
  for (size_t index = 0; index < table.size(); ++index) {
    if (table[index].IsLegacy()) continue;
    choices.push_back(
        {ItemToken(table, tokens, control.hii_handle, index), table[index].number, kWordChoice});
  }
  SetControlOptions(control, choices);
}

void BuildLanguageOptions(ControlRecord& control) {
  Choices choices;
  for (const LanguageEntry& language : Languages()) {
    choices.push_back({SetStringAllLanguages(gOwnHiiHandle, language.name_id, language.name),
                       static_cast<uint16_t>(choices.size()), kWordChoice});
  }
  SetControlOptions(control, choices);
  SetControlPrompt(control, CopyToOwnPackage(control.hii_handle, IfrGetPromptToken(control.opcode)));
  SetControlHelp(control, CopyToOwnPackage(control.hii_handle, IfrGetHelpToken(control.opcode)));
  control.hii_handle = gOwnHiiHandle;
}

}  // namespace foyer
