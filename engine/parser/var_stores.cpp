#include "engine/parser/var_stores.h"

#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "platform/base/text.h"
#include "platform/uefi/variable.h"

namespace foyer {
namespace {

using efi::IfrOp;

// A question with this store id lives in the variable "Setup" of the form set's own GUID.
constexpr uint32_t kImplicitStoreId = 0;

template <typename Predicate>
VariableIndex FindVariableIf(const Predicate& matches) {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (matches(index, gVariableList[index])) return index;
  }
  return kNoVariable;
}

// The name that follows the fixed fields; the opcode's end also ends it.
std::u16string ReadStoreName(const ifr::Opcode& store, size_t at) {
  std::string name;
  while (const char character = store.As<char>(at + name.size())) name += character;
  return ToUtf16(name);
}

std::optional<VariableRecord> ReadVarStore(const ifr::Opcode& opcode) {
  VariableRecord record;
  if (opcode.Is(IfrOp::VarStore)) {
    const auto store = opcode.As<efi::IfrVarStore>();
    record.guid = store.guid;
    record.name = ReadStoreName(opcode, sizeof(store));
    record.store_id = store.varstore_id;
    record.size = store.size;
  } else if (opcode.Is(IfrOp::VarStoreEfi)) {
    const auto store = opcode.As<efi::IfrVarStoreEfi>();
    record.guid = store.guid;
    record.name = ReadStoreName(opcode, sizeof(store));
    record.attributes = store.attributes;
    record.store_id = store.varstore_id;
    record.flags = VariableFlag::EfiStore;
    record.size = store.size;
  } else if (opcode.Is(IfrOp::VarStoreNameValue)) {
    const auto store = opcode.As<efi::IfrVarStoreNameValue>();
    record.guid = store.guid;
    record.store_id = store.varstore_id;
    record.flags = VariableFlag::NameValue;
  } else {
    return std::nullopt;
  }
  return record;
}

bool IsNameValue(const VariableRecord& record) { return record.flags.Has(VariableFlag::NameValue); }

// A question whose value the browser keeps for its driver, when it names no store.
bool HasBrowserValue(const ifr::Opcode& question) {
  switch (question.op()) {
    case IfrOp::OneOf:
    case IfrOp::Checkbox:
    case IfrOp::Numeric:
    case IfrOp::String:
    case IfrOp::OrderedList:
      return true;
    case IfrOp::Date:
    case IfrOp::Time:
      return IfrGetClockStorage(question) == ClockStorage::Variable;
    default:
      return false;
  }
}

// Several drivers may each keep a store of one GUID and name; only a plain variable is the same for all.
bool IsSameStore(VariableIndex index, const VariableRecord& known, const VariableRecord& declared) {
  if (known.guid != declared.guid || IsNameValue(known) != IsNameValue(declared)) return false;
  if (IsNameValue(declared)) return !known.hii_handle || known.hii_handle == declared.hii_handle;
  return known.name == declared.name &&
         (known.hii_handle == declared.hii_handle || index == var::kSetup || IsPlainVariable(index) ||
          (!known.hii_handle && known.size == declared.size));
}

}  // namespace

bool NamesStorage(const ifr::Opcode& opcode) {
  return IfrIsQuestion(opcode) && !opcode.Is(IfrOp::Ref) && !opcode.Is(IfrOp::ResetButton) &&
         IfrGetVarOffset(opcode) != efi::kIfrNoVarOffset;
}

VarStoreMap::VarStoreMap(const FormSetSource& source) : source_(source) {
  AddImplicitStore();
  for (const ifr::Opcode& opcode : source.form_set.Descendants()) {
    if (auto declared = ReadVarStore(opcode)) {
      declared->hii_handle = source.hii_handle;
      AddVarStore(*declared);
    }
  }
  // One that was only made up for store 0 has no size.
  implicit_store_exists_ = gVariableList[variables_[kImplicitStoreId]].size != 0;
}

VariableIndex VarStoreMap::VariableOf(const ifr::Opcode& question) {
  if (IfrIsQuestion(question) && HasBrowserValue(question)) {
    // UEFI has store 0 stand for none; only a "Setup" variable that exists makes it one.
    const auto named = question.As<efi::IfrQuestion>();
    const bool implicit = named.varstore_id == kImplicitStoreId;
    if (implicit && (named.varstore_info == efi::kIfrNoVarOffset || !implicit_store_exists_))
      return FindQuestionValueVariable(question);
  }
  if (!NamesStorage(question)) return kNoVariable;
  const auto header = question.As<efi::IfrQuestion>();
  const auto store = variables_.find(header.varstore_id);
  if (store == variables_.end()) return kNoVariable;

  const VariableIndex index = IsNameValue(gVariableList[store->second])
                                  ? FindNameValueVariable(store->second, question)
                                  : store->second;
  VariableRecord& variable = gVariableList[index];
  if (!variable.flags.empty()) {
    variable.store_info = header.varstore_info;
    if (variable.name.empty()) variable.name = source_.text(header.varstore_info).value_or(u"");
  }
  return index;
}

void VarStoreMap::AddImplicitStore() {
  VariableRecord implicit;
  implicit.guid = source_.form_set.As<efi::IfrFormSet>().guid;
  implicit.name = u"Setup";
  implicit.attributes = kStoredRuntime.bits();
  const VariableIndex index = FindVariableIf([&](VariableIndex, const VariableRecord& known) {
    return known.guid == implicit.guid && (known.name == implicit.name || known.name == u"setup");
  });
  variables_[kImplicitStoreId] = index != kNoVariable ? index : AppendVariableRecord(implicit);
}

void VarStoreMap::AddVarStore(const VariableRecord& declared) {
  const VariableIndex index = FindVariableIf(
      [&](VariableIndex at, const VariableRecord& known) { return IsSameStore(at, known, declared); });
  if (index == kNoVariable) {
    variables_[declared.store_id] = AppendVariableRecord(declared);
    return;
  }
  VariableRecord& known = gVariableList[index];
  known.hii_handle = declared.hii_handle;
  known.store_id = declared.store_id;
  // What the setup data says of the engine's own variables, such as "never written", is not IFR's to take
  // away.
  known.flags = index < var::kReservedCount ? known.flags | declared.flags : declared.flags;
  if (!IsNameValue(known)) known.size = declared.size;
  variables_[declared.store_id] = index;
}

VariableIndex VarStoreMap::FindNameValueVariable(VariableIndex store, const ifr::Opcode& question) {
  const auto name = source_.text(IfrGetVarOffset(question));
  if (!name) return store;

  VariableRecord element = gVariableList[store];
  element.name = *name;
  element.size = static_cast<uint16_t>(std::min<size_t>(IfrGetStorageWidth(question), UINT16_MAX));
  element.holds_text = question.Is(IfrOp::String) || question.Is(IfrOp::Password);
  // A form set that is parsed again finds its elements where they were, with their working values.
  const VariableIndex index = FindVariableIf([&](VariableIndex at, const VariableRecord& known) {
    return IsSameStore(at, known, element) && (known.name == element.name || known.name.empty());
  });
  if (index == kNoVariable) return AppendVariableRecord(element);
  gVariableList[index] = element;
  return index;
}

VariableIndex VarStoreMap::FindQuestionValueVariable(const ifr::Opcode& question) {
  VariableRecord value;
  value.guid = source_.form_set.As<efi::IfrFormSet>().guid;
  value.store_info = question.As<efi::IfrQuestion>().question_id;
  value.flags = {VariableFlag::QuestionValue, VariableFlag::NeverRead, VariableFlag::NeverWritten};
  value.hii_handle = source_.hii_handle;
  value.size = static_cast<uint16_t>(std::min<size_t>(IfrGetStorageWidth(question), UINT16_MAX));
  // A form set that its driver updates keeps the values of its questions.
  const VariableIndex index = FindVariableIf([&](VariableIndex, const VariableRecord& known) {
    return known.flags.Has(VariableFlag::QuestionValue) && known.hii_handle == value.hii_handle &&
           known.guid == value.guid && known.store_info == value.store_info;
  });
  if (index == kNoVariable) return AppendVariableRecord(value);
  gVariableList[index].size = value.size;
  return index;
}

VariableIndex VarStoreMap::AppendVariableRecord(const VariableRecord& record) {
  gVariableList.push_back(record);
  if (gVariableList.size() == kMaxVariables + 1)
    source_.report_limit(u"Reached VRX Maximum supported variables");
  return static_cast<VariableIndex>(gVariableList.size() - 1);
}

}  // namespace foyer
