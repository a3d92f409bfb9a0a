// Lists the forms of every form set in the HII database as their drivers published them, read from their IFR
// without an engine, and returns, so that setup comes next:
//
//   forms: set|<set>|<title>                      one for each form set, numbered from 0
//   forms: form|<set>|<form id>|<title>
//   forms: row|<set>|<form id>|<kind>|<prompt>|<target form or 0>|<flags>|<option>,<option>...
//
// where a numeric question lists, in place of options, its minimum, its maximum and x or d for its base.
// The kinds are ref, text, subtitle, one-of, checkbox, numeric, string, password, action, date, time,
// ordered-list and reset. The flags hold c when a condition encloses the row, r when it is read-only, k when
// it calls its driver back, and x when it refers to another form set.
#include <string>

#include "engine/forms/form_sets.h"
#include "engine/hii_protocols.h"
#include "engine/ifr/opcode.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/format.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

using efi::IfrOp;

struct RowKind {
  IfrOp op;
  const char* name;
};
constexpr RowKind kRowKinds[] = {
    {IfrOp::Ref, "ref"},           {IfrOp::Text, "text"},         {IfrOp::Subtitle, "subtitle"},
    {IfrOp::OneOf, "one-of"},      {IfrOp::Checkbox, "checkbox"}, {IfrOp::Numeric, "numeric"},
    {IfrOp::String, "string"},     {IfrOp::Password, "password"}, {IfrOp::Action, "action"},
    {IfrOp::Date, "date"},         {IfrOp::Time, "time"},         {IfrOp::OrderedList, "ordered-list"},
    {IfrOp::ResetButton, "reset"},
};

const char* KindOf(const ifr::Opcode& opcode) {
  for (const RowKind& kind : kRowKinds) {
    if (opcode.Is(kind.op)) return kind.name;
  }
  return nullptr;
}

bool IsCondition(const ifr::Opcode& opcode) {
  return opcode.Is(IfrOp::SuppressIf) || opcode.Is(IfrOp::GrayOutIf) || opcode.Is(IfrOp::DisableIf);
}

bool IsQuestion(const ifr::Opcode& opcode) {
  return KindOf(opcode) && !opcode.Is(IfrOp::Text) && !opcode.Is(IfrOp::Subtitle);
}

// A numeric question's range and base: "<minimum>,<maximum>,<x for hexadecimal or d>".
std::u16string Limits(const ifr::Opcode& numeric) {
  const auto flags = numeric.As<efi::IfrTypedQuestion>(0).type_flags;
  const size_t width = size_t{1} << (flags & efi::kIfrNumericSizeMask);
  const size_t minimum_at = sizeof(efi::IfrTypedQuestion);
  const uint64_t minimum = numeric.Number(minimum_at, width);
  const uint64_t maximum = numeric.Number(minimum_at + width, width);
  const bool hexadecimal = (flags & efi::kIfrDisplayMask) == efi::kIfrDisplayHex;
  return Format(u"%ld,%ld,%s", minimum, maximum, hexadecimal ? u"x" : u"d");
}

std::u16string Options(HiiHandle handle, const ifr::Opcode& question) {
  if (question.Is(IfrOp::Numeric)) return Limits(question);
  std::u16string texts;
  for (const ifr::Opcode& option : question.Children()) {
    if (!option.Is(IfrOp::OneOfOption)) continue;
    if (!texts.empty()) texts += u",";
    texts += HiiText(handle, option.As<uint16_t>(sizeof(efi::IfrHeader)));
  }
  return texts;
}

void ListRow(HiiHandle handle, size_t set, uint16_t form, const ifr::Opcode& opcode) {
  const char* kind = KindOf(opcode);
  bool conditional = false;
  for (ifr::Opcode at = opcode.Parent(); at && !at.Is(IfrOp::Form) && !at.Is(IfrOp::FormMap);
       at = at.Parent()) {
    // Statements in a question's scope are not rows of the form; those in a subtitle's are.
    if (KindOf(at) && !at.Is(IfrOp::Subtitle)) return;
    conditional = conditional || IsCondition(at);
  }
  const auto prompt = opcode.As<uint16_t>(sizeof(efi::IfrHeader));
  std::u16string flags = conditional ? u"c" : u"";
  uint16_t target = 0;
  if (IsQuestion(opcode)) {
    const auto question = opcode.As<efi::IfrQuestion>(0);
    if (question.question_flags & efi::kIfrFlagReadOnly) flags += u"r";
    if (question.question_flags & efi::kIfrFlagCallback) flags += u"k";
    for (const ifr::Opcode& inner : opcode.Descendants()) {
      if (inner.Is(IfrOp::Locked)) flags += u"r";
    }
  }
  if (opcode.Is(IfrOp::Ref) && opcode.length() >= offsetof(efi::IfrRef, question_id)) {
    target = opcode.As<uint16_t>(offsetof(efi::IfrRef, form_id));
    if (opcode.length() >= offsetof(efi::IfrRef, device_path) &&
        opcode.As<Guid>(offsetof(efi::IfrRef, form_set)) != Guid{})
      flags += u"x";
  }
  Log("forms: row|%d|%d|%a|%s|%d|%s|%s", set, form, kind, HiiText(handle, prompt), target, flags,
      Options(handle, opcode));
}

void ListFormSet(HiiHandle handle, size_t set, const ifr::Opcode& form_set) {
  Log("forms: set|%d|%s", set, HiiText(handle, form_set.As<efi::IfrFormSet>(0).title));
  for (const ifr::Opcode& form : form_set.Descendants()) {
    if (!form.Is(IfrOp::Form)) continue;
    const auto header = form.As<efi::IfrForm>(0);
    Log("forms: form|%d|%d|%s", set, header.form_id, HiiText(handle, header.title));
    for (const ifr::Opcode& opcode : form.Descendants()) {
      if (KindOf(opcode)) ListRow(handle, set, header.form_id, opcode);
    }
  }
}

}  // namespace
}  // namespace foyer

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  using namespace foyer;
  if (const Status status = LocateHiiProtocols(); IsError(status)) return status;
  size_t size = 0;
  gHiiDatabase->ListPackageLists(gHiiDatabase, efi::HiiPackageType::Forms, nullptr, &size, nullptr);
  std::vector<HiiHandle> handles(size / sizeof(HiiHandle));
  if (IsError(gHiiDatabase->ListPackageLists(gHiiDatabase, efi::HiiPackageType::Forms, nullptr, &size,
                                             handles.data())))
    handles.clear();
  size_t set = 0;
  for (const HiiHandle handle : handles) {
    if (const ifr::Opcode form_set = ExportFormSetPackage(handle)) ListFormSet(handle, set++, form_set);
  }
  Log("forms: done");
  return Status::Success;
}
