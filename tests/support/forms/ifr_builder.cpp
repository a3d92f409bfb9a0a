/*
 * Assembles IFR opcodes, packages and package lists as raw bytes. Nesting is plain concatenation:
 * a scoped opcode carries the scope bit and is followed by its body and an End. The opcode
 * builders lay out their fields and pass them to Op or Scope, which both use Write for the header.
 * The order and width of the fields are the binary format itself, so neither can change without
 * breaking the readers.
 */
#include "tests/support/forms/ifr_builder.h"

#include <bit>

#include "engine/ifr/accessors.h"

namespace fake::forms {
namespace {

// The length shares its byte with the scope bit, so an opcode and its fields may take at most 127
// bytes. The body does not count: EqIdVal has a two-byte header and four bytes of fields, hence
// length 6.
Code Write(IfrOp op, const ByteWriter& fields, uint8_t scope_bit) {
  const auto length = static_cast<uint8_t>(sizeof(efi::IfrHeader) + fields.size());
  Code code;
  code.bytes = ByteWriter().Write(op).U8(length | scope_bit).Bytes(fields.span()).Take();
  return code;
}

// For opcodes that may stand alone. Those that need a scope even when it is empty, such as Form,
// call Scope directly.
Code Statement(IfrOp op, const ByteWriter& fields, const Code& body) {
  return body.bytes.empty() ? Op(op, fields) : Scope(op, fields, body);
}

// The flags hold the width as a power of two: widths 1, 2, 4 and 8 become 0, 1, 2 and 3, and no
// other width is valid. Minimum, maximum and a step of 1 follow, each `width` bytes long, so a
// two-byte question has six bytes of them.
ByteWriter NumberFields(const Question& question, uint64_t minimum, uint64_t maximum) {
  const size_t width = question.width;
  return QuestionFields(question)
      .U8(static_cast<uint8_t>(std::countr_zero(width) | efi::kIfrDisplayUnsigned))
      .Unsigned(minimum, width)
      .Unsigned(maximum, width)
      .Unsigned(1, width);
}

// For questions that hold no value. It replaces whatever the test has given, including the default
// store 1, in a copy that leaves the caller's question alone.
Question WithoutStorage(Question question) {
  question.store = 0;
  question.offset = efi::kIfrNoVarOffset;
  return question;
}

}  // namespace

Code::Code(std::initializer_list<Code> parts) {
  for (const Code& part : parts) *this += part;
}

// Implicit use of this lets a bare opcode stand in a braced list, as End does in Scope.
Code::Code(IfrOp op) : Code(Op(op, {})) {}

Code& Code::operator+=(const Code& more) {
  bytes.insert(bytes.end(), more.bytes.begin(), more.bytes.end());
  return *this;
}

Code Op(IfrOp op, const ByteWriter& fields) { return Write(op, fields, 0); }
Code Scope(IfrOp op, const ByteWriter& fields, const Code& body) {
  return {Write(op, fields, efi::kIfrScopeBit), body, IfrOp::End};
}
Code OpWithByte(IfrOp op, uint8_t operand) { return Op(op, ByteWriter().U8(operand)); }
Code OpWithWord(IfrOp op, uint16_t operand) { return Op(op, ByteWriter().U16(operand)); }

Bytes Package(const Code& code) {
  // The size in a package header includes the header itself.
  const auto size = static_cast<uint32_t>(ifr::kPackageHeaderSize + code.bytes.size());
  return ByteWriter().U24(size).Write(efi::HiiPackageType::Forms).Bytes(code.bytes).Take();
}

Bytes FormSet(const Guid& guid, const Code& body, const Guid& class_guid) {
  // Title and help are string ids 1 and 2, so the first two texts given to EnglishStrings become
  // those of the form set. The byte 1 announces a single class GUID.
  return Package(Scope(IfrOp::FormSet,
                       ByteWriter().Write(guid).U16(kFormSetTitle).U16(kFormSetHelp).U8(1).Write(class_guid),
                       body));
}

Bytes EnglishStrings(std::initializer_list<const char16_t*> texts) {
  constexpr uint8_t kUcs2String = 0x14, kEnd = 0x00;
  ByteWriter blocks;
  // The blocks carry no ids. A string's id follows from its position alone, so leaving out a text
  // would renumber all those after it.
  for (const char16_t* text : texts) blocks.U8(kUcs2String).Utf16Z(text);
  blocks.U8(kEnd);
  // Package header, header size, offset of the blocks, language window, name, "en-US".
  constexpr size_t kLanguageWindow = 32;
  // Comes to 52 bytes. It serves both as the header size and as the offset of the blocks, because
  // they follow the header directly. The last 6 are "en-US" with its null, so another language
  // name would need another sum.
  constexpr uint32_t kHeaderSize = 4 + 4 + 4 + kLanguageWindow + 2 + 6;
  ByteWriter package;
  package.U24(kHeaderSize + static_cast<uint32_t>(blocks.span().size())).Write(efi::HiiPackageType::Strings);
  package.U32(kHeaderSize).U32(kHeaderSize);
  package.Zeros(kLanguageWindow).U16(1).AsciiZ("en-US").Bytes(blocks.span());
  return package.Take();
}

Bytes PackageList(const Guid& guid, std::initializer_list<Bytes> packages) {
  constexpr uint32_t kEndSize = sizeof(efi::HiiPackageHeader);
  // The total goes into the list header, ahead of the packages, so it is added up first. Each
  // package must already have its own header, as Package, FormSet and EnglishStrings return it.
  size_t size = sizeof(efi::HiiPackageListHeader) + kEndSize;
  for (const Bytes& package : packages) size += package.size();
  ByteWriter list;
  list.Write(efi::HiiPackageListHeader{guid, static_cast<uint32_t>(size)});
  for (const Bytes& package : packages) list.Bytes(package);
  list.U24(kEndSize).Write(efi::HiiPackageType::End);
  return list.Take();
}

// The id is written twice, as form id and as title. Form 1 therefore shares its title string with
// the form set.
Code Form(uint16_t id, const Code& body) { return Scope(IfrOp::Form, ByteWriter().U16(id).U16(id), body); }

// The GUID comes before the store id here, but after it in the two other kinds of store.
Code VarStore(uint16_t id, const Guid& guid, std::string_view name, uint16_t size) {
  return Op(IfrOp::VarStore, ByteWriter().Write(guid).U16(id).U16(size).AsciiZ(name));
}
Code EfiVarStore(uint16_t id, const Guid& guid, std::string_view name, uint16_t size, uint32_t attributes) {
  return Op(IfrOp::VarStoreEfi, ByteWriter().U16(id).Write(guid).U32(attributes).U16(size).AsciiZ(name));
}
Code NameValueStore(uint16_t id, const Guid& guid) {
  return Op(IfrOp::VarStoreNameValue, ByteWriter().U16(id).Write(guid));
}

// Eleven bytes, to which each kind of question appends its own fields.
ByteWriter QuestionFields(const Question& question) {
  ByteWriter fields;
  fields.U16(question.prompt).U16(question.help).U16(question.id).U16(question.store).U16(question.offset);
  return fields.U8(question.flags);
}

Code Subtitle(StringId prompt, const Code& body) {
  return Statement(IfrOp::Subtitle, ByteWriter().U16(prompt).U16(0).U8(0), body);
}
Code Text(StringId prompt, StringId second, const Code& body) {
  return Statement(IfrOp::Text, ByteWriter().U16(prompt).U16(0).U16(second), body);
}
Code OneOf(const Question& question, const Code& body) {
  // The limits stay zero, since the choices come from the Option codes in the body.
  return Statement(IfrOp::OneOf, NumberFields(question, 0, 0), body);
}
Code Checkbox(const Question& question, uint8_t default_flags, const Code& body) {
  return Statement(IfrOp::Checkbox, QuestionFields(question).U8(default_flags), body);
}
Code Numeric(const Question& question, const Code& body, uint64_t minimum, uint64_t maximum) {
  return Statement(IfrOp::Numeric, NumberFields(question, minimum, maximum), body);
}
Code String(const Question& question, uint8_t max_length, const Code& body) {
  // The zeros around the maximum are the minimum length and the flags.
  return Statement(IfrOp::String, QuestionFields(question).U8(0).U8(max_length).U8(0), body);
}
Code Password(const Question& question, uint16_t max_length) {
  // Both lengths are words here, whereas String has bytes.
  return Op(IfrOp::Password, QuestionFields(question).U16(0).U16(max_length));
}
Code OrderedList(const Question& question, uint8_t containers, const Code& body) {
  return Statement(IfrOp::OrderedList, QuestionFields(question).U8(containers).U8(0), body);
}
Code Date(const Question& question, uint8_t storage, const Code& body) {
  return Statement(IfrOp::Date, QuestionFields(question).U8(storage), body);
}
Code Time(const Question& question, uint8_t storage, const Code& body) {
  return Statement(IfrOp::Time, QuestionFields(question).U8(storage), body);
}
Code Action(const Question& question, StringId config) {
  return Op(IfrOp::Action, QuestionFields(WithoutStorage(question)).U16(config));
}
Code Ref(uint16_t form, const Question& question) {
  return Op(IfrOp::Ref, QuestionFields(WithoutStorage(question)).U16(form));
}
// Uses the same opcode as Ref; the longer length tells a reader that a question and a form set
// follow the form id.
Code RefToFormSet(const Guid& form_set, uint16_t form, uint16_t focus_question) {
  return Op(IfrOp::Ref, QuestionFields(WithoutStorage({})).U16(form).U16(focus_question).Write(form_set));
}

// The type decides how many bytes the value takes, one for U8 and two for U16, and so the opcode's
// length. It should match the width of the question.
Code Option(StringId text, uint64_t value, uint8_t flags, efi::IfrType type) {
  return Op(IfrOp::OneOfOption,
            ByteWriter().U16(text).U8(flags).Write(type).Unsigned(value, IfrTypeWidth(type)));
}
Code Default(uint16_t default_id, uint64_t value, efi::IfrType type) {
  return Op(IfrOp::Default, ByteWriter().U16(default_id).Write(type).Unsigned(value, IfrTypeWidth(type)));
}
Code RefreshGroup(const Guid& group) { return Op(IfrOp::RefreshId, ByteWriter().Write(group)); }

// The expression must come first in the scope; the statements it governs follow, and one End
// closes both. GrayOutIf is laid out alike.
Code SuppressIf(const Code& expression, const Code& body) {
  return Scope(IfrOp::SuppressIf, {}, {expression, body});
}
Code GrayOutIf(const Code& expression, const Code& body) {
  return Scope(IfrOp::GrayOutIf, {}, {expression, body});
}
// Holds just its expression and no statements, as does InconsistentIf. Both belong in the body of
// the question they check.
Code NoSubmitIf(StringId message, const Code& expression) {
  return Scope(IfrOp::NoSubmitIf, ByteWriter().U16(message), expression);
}
Code InconsistentIf(StringId message, const Code& expression) {
  return Scope(IfrOp::InconsistentIf, ByteWriter().U16(message), expression);
}
Code Rule(uint8_t id, const Code& expression) { return Scope(IfrOp::Rule, ByteWriter().U8(id), expression); }

Code EqIdVal(uint16_t question_id, uint16_t value) {
  return Op(IfrOp::EqIdVal, ByteWriter().U16(question_id).U16(value));
}
Code EqIdValList(uint16_t question_id, std::initializer_list<uint16_t> values) {
  ByteWriter fields;
  // The count precedes the values. With 2 bytes of header and 4 of id and count, 60 values make
  // 126 bytes, the most that the length field can hold.
  fields.U16(question_id).U16(static_cast<uint16_t>(values.size()));
  for (const uint16_t value : values) fields.U16(value);
  return Op(IfrOp::EqIdValList, fields);
}
Code QuestionRef(uint16_t question_id) { return OpWithWord(IfrOp::QuestionRef1, question_id); }
// Takes eight bytes however small the value is, so any constant fits.
Code Number(uint64_t value) { return Op(IfrOp::Uint64, ByteWriter().U64(value)); }

}  // namespace fake::forms
