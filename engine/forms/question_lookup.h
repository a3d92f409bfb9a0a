// Questions by their ids, and the expressions' window on the working values.
#pragma once

#include "engine/ifr/expression.h"
#include "engine/model/records.h"

namespace foyer {

// The question with that id on the page, or else on another page of the same package list.
const ControlRecord* FindQuestion(uint16_t question_id, PageNumber page);
// Where questions were last found is forgotten when the pages are bound again or other forms are written over
// them: a hint that still checks out against new pages could find a different one of two questions sharing an
// id than a search would.
void ForgetQuestionHints();

// The first eight bytes of a question's working value. One without storage reads as 0 and ignores a write.
Result<uint64_t> GetQuestionValueById(uint16_t question_id, PageNumber page);
Status SetQuestionValueById(uint16_t question_id, PageNumber page, uint64_t value);

// kNoVariable when the package list declares no store of that id.
VariableIndex FindVariableIndexByVarStore(uint16_t store_id, HiiHandle handle);

// What the expressions of one control see.
class ControlContext final : public ifr::Context {
 public:
  explicit ControlContext(const ControlRecord& control) : control_(control) {}

  Result<uint64_t> Question(uint16_t question_id, const ifr::QuestionPlace& place) override;
  Result<ifr::Value> This() override;
  ifr::Opcode Rule(uint8_t rule_id) override;
  std::optional<std::u16string> Text(StringId id) override;
  Result<uint64_t> Get(const efi::IfrStorageAccess& location) override;
  Status Set(const efi::IfrStorageAccess& location, uint64_t value) override;

 private:
  const ControlRecord& control_;
};

}  // namespace foyer
