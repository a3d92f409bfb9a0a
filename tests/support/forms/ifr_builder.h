// Writes IFR for tests. A form set reads as it nests:
//
//   FormSet(guid, {VarStore(1, guid, "Data", 4),
//                  Form(1, {Checkbox({.id = 1}), SuppressIf(EqIdVal(1, 0), Numeric({.id = 2, .offset =
//                  1}))})})
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/base/byte_writer.h"
#include "platform/uefi/ifr.h"
#include "platform/uefi/protocols/hii_database.h"

namespace fake::forms {

using namespace foyer;
using efi::IfrOp;

// A run of opcodes; a braced list joins its members.
struct Code {
  Code() = default;
  Code(std::initializer_list<Code> parts);
  // An opcode without fields.
  Code(IfrOp op);
  Code& operator+=(const Code& more);

  Bytes bytes;
};

inline constexpr StringId kFormSetTitle = 1;
inline constexpr StringId kFormSetHelp = 2;

// Any opcode, without a scope or with one.
Code Op(IfrOp op, const ByteWriter& fields);
Code Scope(IfrOp op, const ByteWriter& fields, const Code& body);
Code OpWithByte(IfrOp op, uint8_t operand);
Code OpWithWord(IfrOp op, uint16_t operand);

// A whole forms package, with its header.
Bytes Package(const Code& code);
Bytes FormSet(const Guid& guid, const Code& body, const Guid& class_guid = efi::kPlatformSetupClassGuid);

// A strings package in "en-US" of the texts, whose ids count from 1 in their order.
Bytes EnglishStrings(std::initializer_list<const char16_t*> texts);
// A package list of packages, ended as it must be.
Bytes PackageList(const Guid& guid, std::initializer_list<Bytes> packages);

// Its title is the string of the same id.
Code Form(uint16_t id, const Code& body = {});
Code VarStore(uint16_t id, const Guid& guid, std::string_view name, uint16_t size);
Code EfiVarStore(uint16_t id, const Guid& guid, std::string_view name, uint16_t size,
                 uint32_t attributes = 7);
Code NameValueStore(uint16_t id, const Guid& guid);

struct Question {
  uint16_t id = 0;
  uint16_t offset = 0;
  uint16_t store = 1;
  uint8_t flags = 0;
  StringId prompt = 0;
  StringId help = 0;
  uint8_t width = 1;  // Of a one-of or a numeric.
};
// The fields with which every question begins.
ByteWriter QuestionFields(const Question& question);

// Each has a scope only when `body` is not empty.
Code Subtitle(StringId prompt, const Code& body = {});
Code Text(StringId prompt, StringId second = 0, const Code& body = {});
Code OneOf(const Question& question, const Code& body);
Code Checkbox(const Question& question, uint8_t default_flags = 0, const Code& body = {});
Code Numeric(const Question& question, const Code& body = {}, uint64_t minimum = 0, uint64_t maximum = 255);
Code String(const Question& question, uint8_t max_length, const Code& body = {});
Code Password(const Question& question, uint16_t max_length);
Code OrderedList(const Question& question, uint8_t containers, const Code& body);
Code Date(const Question& question, uint8_t storage = 0, const Code& body = {});
Code Time(const Question& question, uint8_t storage = 0, const Code& body = {});
Code Action(const Question& question, StringId config = 0);
Code Ref(uint16_t form, const Question& question = {});
Code RefToFormSet(const Guid& form_set, uint16_t form, uint16_t focus_question = 0);

Code Option(StringId text, uint64_t value, uint8_t flags = 0, efi::IfrType type = efi::IfrType::U8);
Code Default(uint16_t default_id, uint64_t value, efi::IfrType type = efi::IfrType::U8);
Code RefreshGroup(const Guid& group);

Code SuppressIf(const Code& expression, const Code& body);
Code GrayOutIf(const Code& expression, const Code& body);
Code NoSubmitIf(StringId message, const Code& expression);
Code InconsistentIf(StringId message, const Code& expression);
Code Rule(uint8_t id, const Code& expression);

Code EqIdVal(uint16_t question_id, uint16_t value);
Code EqIdValList(uint16_t question_id, std::initializer_list<uint16_t> values);
Code QuestionRef(uint16_t question_id);
Code Number(uint64_t value);

}  // namespace fake::forms
