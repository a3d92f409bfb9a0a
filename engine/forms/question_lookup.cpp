#include "engine/forms/question_lookup.h"

#include <algorithm>

#include "engine/forms/control_values.h"
#include "engine/forms/page_lookup.h"
#include "engine/ifr/accessors.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "platform/base/byte_reader.h"

namespace foyer {
namespace {

// Where a question was last found. All the conditions of a page are evaluated after every change, and a
// search for each would make that quadratic. A hint is checked before it is used, so none ever has to be
// withdrawn.
struct Hint {
  PageNumber asked_from = kNoPage;
  PageNumber page = kNoPage;
  uint32_t position = 0;
};
constexpr size_t kHintCount = 2048;
Hint gHints[kHintCount];

bool IsQuestion(const ControlRecord* control, uint16_t question_id) {
  return control && control->question_id == question_id && IfrIsQuestion(control->opcode) &&
         control->type != ControlType::ResetButton;
}

const ControlRecord* SearchPage(const PageRecord& page, uint16_t question_id, PageNumber asked_from) {
  for (uint32_t position = 0; position < page.controls.size(); ++position) {
    if (!IsQuestion(page.controls[position], question_id)) continue;
    gHints[question_id % kHintCount] = {asked_from, page.number, position};
    return page.controls[position];
  }
  return nullptr;
}

size_t NumberWidth(const QuestionSlice& slice) { return std::min(slice.width, sizeof(uint64_t)); }

Result<uint64_t> ReadNumber(const QuestionSlice& slice) {
  return ReadQuestionNumber(slice.variable, slice.offset, NumberWidth(slice));
}

Status WriteNumber(const QuestionSlice& slice, uint64_t number) {
  return WriteQuestionNumber(slice.variable, slice.offset, NumberWidth(slice), number);
}

Result<uint64_t> ReadNumber(const ControlRecord& question) {
  const auto slice = GetControlStorage(question);
  return slice ? ReadNumber(*slice) : uint64_t{0};
}

Result<ifr::Value> ReadText(const ControlRecord& question) {
  const auto slice = GetControlStorage(question);
  if (!slice) return Status::NotStarted;
  Bytes bytes(slice->width);
  if (const Status status = ReadQuestionValue(slice->variable, slice->offset, bytes); IsError(status))
    return status;
  std::u16string text = ByteReader(bytes).Utf16Field(bytes.size() / sizeof(char16_t));
  if (text.empty()) return Status::NotStarted;
  return ifr::Value::Text(std::move(text));
}

Result<ifr::Value> AsValue(const Result<uint64_t>& number) {
  if (!number) return number.status();
  return ifr::Value::Number(*number);
}

// A check belongs to the statement that it follows.
const ControlRecord* FindCheckedQuestion(const ControlRecord& check) {
  const ControlRecord* question = nullptr;
  for (size_t position = 0; const ControlRecord* control = GetPageControl(check.page, position); ++position) {
    if (control->opcode) question = control;
    if (!control->opcode && control->condition == check.condition) return question;
  }
  return nullptr;
}

Result<PageNumber> FindTopPageOfDevice(std::u16string_view path_text) {
  const auto is_top_page = [&](const PageRecord& page) {
    return (page.parent == kRootPage || page.flags.Has(PageFlag::DefaultParent)) &&
           IsPublishedAt(page, path_text);
  };
  const PageRecord* first = FindPage(is_top_page);
  if (!first) return Status::NotFound;
  if (FindPage([&](const PageRecord& page) { return &page != first && is_top_page(page); }))
    return Status::NoMapping;
  return first->number;
}

Result<QuestionSlice> Locate(const efi::IfrStorageAccess& location, HiiHandle handle) {
  const VariableIndex store = FindVariableIndexByVarStore(location.varstore_id, handle);
  if (store == kNoVariable) return Status::NotFound;
  const size_t width = IfrTypeWidth(location.type);
  if (!gVariableList[store].flags.Has(VariableFlag::NameValue)) {
    return QuestionSlice{store, location.varstore_info, width};
  }
  for (VariableIndex index = store; index < gVariableList.size(); ++index) {
    const VariableRecord& element = gVariableList[index];
    if (element.hii_handle == handle && element.store_id == location.varstore_id &&
        element.store_info == location.varstore_info) {
      return QuestionSlice{index, 0, width};
    }
  }
  return Status::NotFound;
}

}  // namespace

const ControlRecord* FindQuestion(uint16_t question_id, PageNumber page) {
  const PageRecord* own = GetPageRecord(page);
  if (!own || !own->hii_handle) return nullptr;
  if (const Hint hint = gHints[question_id % kHintCount]; hint.asked_from == page) {
    const ControlRecord* hinted = GetPageControl(hint.page, hint.position);
    if (IsQuestion(hinted, question_id) && hinted->hii_handle == own->hii_handle) return hinted;
  }
  const ControlRecord* found = SearchPage(*own, question_id, page);
  for (auto other = gPageList.begin(); !found && other != gPageList.end(); ++other) {
    if (other->hii_handle == own->hii_handle) found = SearchPage(*other, question_id, page);
  }
  return found;
}

void ForgetQuestionHints() { std::ranges::fill(gHints, Hint{}); }

Result<uint64_t> GetQuestionValueById(uint16_t question_id, PageNumber page) {
  const ControlRecord* question = FindQuestion(question_id, page);
  if (!question) return Status::NotFound;
  return ReadNumber(*question);
}

Status SetQuestionValueById(uint16_t question_id, PageNumber page, uint64_t value) {
  const ControlRecord* question = FindQuestion(question_id, page);
  if (!question) return Status::NotFound;
  const auto slice = GetControlStorage(*question);
  return slice ? WriteNumber(*slice, value) : Status::Success;
}

VariableIndex FindVariableIndexByVarStore(uint16_t store_id, HiiHandle handle) {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (gVariableList[index].store_id == store_id && gVariableList[index].hii_handle == handle) return index;
  }
  return kNoVariable;
}

Result<uint64_t> ControlContext::Question(uint16_t question_id, const ifr::QuestionPlace& place) {
  if (place.form_set != Guid{}) {
    const PageRecord* page = FindPageByFormSetGuid(place.form_set);
    if (!page) return Status::NotFound;
    return GetQuestionValueById(question_id, page->number);
  }
  if (place.device_path != 0) {
    const Result<PageNumber> page = FindTopPageOfDevice(Text(place.device_path).value_or(u""));
    if (!page) return page.status();
    return GetQuestionValueById(question_id, *page);
  }
  return GetQuestionValueById(question_id, control_.page);
}

Result<ifr::Value> ControlContext::This() {
  if (control_.opcode) return AsValue(GetQuestionValueById(control_.question_id, control_.page));
  const ControlRecord* question = FindCheckedQuestion(control_);
  if (!question) return Status::NotFound;
  return question->type == ControlType::String ? ReadText(*question) : AsValue(ReadNumber(*question));
}

ifr::Opcode ControlContext::Rule(uint8_t rule_id) {
  for (size_t position = 0; const ControlRecord* control = GetPageControl(control_.page, position);
       ++position) {
    if (control->type == ControlType::Rule && control->question_id == rule_id) return control->opcode;
  }
  return {};
}

std::optional<std::u16string> ControlContext::Text(StringId id) {
  return HiiGetString(control_.hii_handle, id);
}

Result<uint64_t> ControlContext::Get(const efi::IfrStorageAccess& location) {
  const Result<QuestionSlice> slice = Locate(location, control_.hii_handle);
  if (!slice) return slice.status();
  return ReadNumber(*slice);
}

Status ControlContext::Set(const efi::IfrStorageAccess& location, uint64_t value) {
  const Result<QuestionSlice> slice = Locate(location, control_.hii_handle);
  return slice ? WriteNumber(*slice, value) : slice.status();
}

}  // namespace foyer
