#include "engine/forms/callback_value.h"

#include "engine/ifr/accessors.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "engine/values/question_values.h"

namespace foyer {

using efi::IfrOp;
using efi::IfrType;

SecretBytes SecretBytes::FromText(std::u16string_view text, size_t size) {
  SecretBytes field(size);
  const ByteSpan bytes = BytesOfElements(text);
  std::ranges::copy(bytes.first(std::min(size, bytes.size())), field.bytes_.begin());
  return field;
}

SecretBytes SecretBytes::FromWorkingValues(const QuestionSlice& slice) {
  SecretBytes value(slice.width);
  ReadQuestionValue(slice.variable, slice.offset, value.span());
  return value;
}

std::u16string_view SecretBytes::text() const {
  const std::u16string_view field(reinterpret_cast<const char16_t*>(bytes_.data()),
                                  bytes_.size() / sizeof(char16_t));
  return field.substr(0, field.find(u'\0'));
}

std::optional<IfrType> GetCallbackValueType(const ifr::Opcode& question) {
  switch (question.op()) {
    case IfrOp::OneOf:
    case IfrOp::Numeric:
      return static_cast<IfrType>(question.As<efi::IfrTypedQuestion>().type_flags & efi::kIfrNumericSizeMask);
    case IfrOp::Checkbox:
      return IfrType::Boolean;
    case IfrOp::Password:
    case IfrOp::String:
      return IfrType::String;
    case IfrOp::Action:
      return IfrType::Other;
    case IfrOp::Ref:
      return IfrType::Ref;
    case IfrOp::Date:
      return IfrType::Date;
    case IfrOp::Time:
      return IfrType::Time;
    case IfrOp::OrderedList:
      return IfrType::Buffer;
    default:
      return std::nullopt;
  }
}

CallbackValue::CallbackValue(const ControlRecord& control, IfrType type, std::optional<SecretBytes> typed)
    : control_(control),
      type_(type),
      slice_(GetControlStorage(control)),
      typed_(control.opcode.Is(IfrOp::Password) ? std::move(typed) : std::nullopt),
      entered_(slice_ ? SecretBytes::FromWorkingValues(*slice_) : SecretBytes()),
      argument_(std::max(sizeof(efi::IfrTypeValue), entered_.span().size())) {
  if (type == IfrType::String) {
    // What the password variables hold is no text.
    const bool hidden = control.opcode.Is(IfrOp::Password) && IsPasswordVariableControl(control);
    const std::u16string_view text = typed_ ? typed_->text() : hidden ? u"" : entered_.text();
    // Each new id makes the platform's database rebuild the package in every language, and every form's
    // opening calls each text question's driver. An id that still holds the same text tells the driver the
    // same; a password's own text is never kept to be compared.
    const bool secret = control.opcode.Is(IfrOp::Password) && !text.empty();
    added_string_ = secret ? HiiAddStringAllLanguages(control.hii_handle, text)
                           : HiiReuseStringAllLanguages(control.hii_handle, text);
    argument()->string = added_string_;
  } else if (control.opcode.Is(IfrOp::Action)) {
    argument()->string = control.opcode.As<efi::IfrAction>().config_string;
  } else {
    std::ranges::copy(entered_.span(), argument_.span().begin());
  }
}

CallbackValue::~CallbackValue() {
  if (added_string_ != kNoString && control_.opcode.Is(IfrOp::Password)) {
    SetStringAllLanguages(control_.hii_handle, added_string_, u"");
  }
}

void CallbackValue::RestorePrevious(ByteSpan previous) {
  if (!slice_ || previous.size() != slice_->width) return;
  WriteQuestionValue(slice_->variable, slice_->offset, previous);
  restored_ = true;
}

void CallbackValue::TakeBack() {
  if (!slice_) return;
  const SecretBytes returned = type_ == IfrType::String ? ReturnedText() : ReturnedBytes();
  // A value that the driver left alone is no change, and must not undo what it set through BrowserCallback.
  if (!restored_ && SameBytes(returned.span(), entered_.span())) return;
  WriteQuestionValue(slice_->variable, slice_->offset, returned.span());
}

SecretBytes CallbackValue::ReturnedBytes() { return SecretBytes(argument_.span().first(slice_->width)); }

SecretBytes CallbackValue::ReturnedText() {
  const bool encoded = control_.opcode.Is(IfrOp::Password) && IsPasswordVariableControl(control_);
  // A stored password is not encoded again, and a drive's password is kept by the drive alone.
  if (encoded && (!typed_ || control_.variable == var::kDriveSecurity)) return SecretBytes(entered_.span());

  std::optional<std::u16string> text = HiiGetString(control_.hii_handle, argument()->string);
  if (!text) return SecretBytes(entered_.span());
  SecretBytes field = encoded ? SecretBytes(EncodePasswordCopy(*text, slice_->width))
                              : SecretBytes::FromText(*text, slice_->width);
  Wipe(text->data(), text->size() * sizeof(char16_t));
  return field;
}

}  // namespace foyer
