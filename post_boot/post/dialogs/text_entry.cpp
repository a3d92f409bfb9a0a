#include "post_boot/post/dialogs/text_entry.h"

#include <algorithm>
#include <span>

#include "engine/strings/hii_strings.h"
#include "engine/text_ui/modal_loop.h"
#include "engine/text_ui/popups/text_box.h"
#include "platform/base/text.h"
#include "post_boot/post/dialogs/dialog_backdrop.h"

namespace foyer {
namespace {

bool IsLetter(char16_t character) {
  return ToUpperAscii(character) >= u'A' && ToUpperAscii(character) <= u'Z';
}

bool IsOfKind(char16_t character, TextBoxInput kind) {
  switch (kind) {
    case TextBoxInput::Digits:
      return IsDigit(character);
    case TextBoxInput::Letters:
      return IsLetter(character);
    case TextBoxInput::LettersAndDigits:
      return IsLetter(character) || IsDigit(character);
    default:
      return true;
  }
}

std::u16string_view ValueOf(const PostTextBoxItem& item) {
  return {item.value, std::find(item.value, item.value + item.max_length, u'\0')};
}

}  // namespace

Status PostTextBoxText(HiiHandle strings, StringId title, PostTextBoxItem* items, uint16_t count,
                       TextBoxValidator validator) {
  if (!strings) return Status::Unsupported;
  if (!items || count == 0) return Status::InvalidParameter;
  const std::span<const PostTextBoxItem> fields(items, count);
  const auto is_unusable = [validator](const PostTextBoxItem& field) {
    return !field.value || field.max_length == 0 || (field.input == TextBoxInput::Validated && !validator);
  };
  if (std::ranges::any_of(fields, is_unusable)) return Status::InvalidParameter;

  const DialogBackdrop backdrop;
  TextBox box(HiiText(strings, title), [=](size_t field, char16_t character, const std::u16string& text) {
    const TextBoxInput kind = fields[field].input;
    return kind == TextBoxInput::Validated ? validator(field, character, text.c_str())
                                           : IsOfKind(character, kind);
  });
  for (const PostTextBoxItem& field : fields) {
    box.AddField(HiiText(strings, field.prompt), ValueOf(field), field.max_length,
                 field.masked ? InputMode::Password : InputMode::Plain);
  }
  if (!box.FitsScreen()) return Status::Unsupported;

  ModalLoop loop;
  while (box.state() == TextBox::State::Editing) box.HandleKey(loop.NextKey(box));
  if (box.state() == TextBox::State::Cancelled) return Status::Aborted;
  for (size_t i = 0; i < fields.size(); ++i) *std::ranges::copy(box.text(i), fields[i].value).out = u'\0';
  return Status::Success;
}

}  // namespace foyer
