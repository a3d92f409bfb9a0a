#include "engine/values/form_actions.h"

#include <algorithm>

#include "engine/forms/control_values.h"
#include "engine/forms/form_sets.h"
#include "engine/forms/page_lookup.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/upcalls.h"
#include "engine/values/default_caches.h"
#include "engine/values/question_values.h"
#include "engine/values/save_report.h"
#include "engine/values/setup_variables.h"

namespace foyer {
namespace {

// The questions that some pages keep in one variable.
struct VariableSlices {
  VariableIndex variable;
  std::vector<QuestionSlice> slices;
};

void AddSlice(std::vector<VariableSlices>& variables, const QuestionSlice& slice) {
  const auto known = std::ranges::find(variables, slice.variable, &VariableSlices::variable);
  if (known == variables.end())
    variables.push_back({slice.variable, {slice}});
  else
    known->slices.push_back(slice);
}

// A link to a form that does not exist targets the root page, from which all of setup could be reached.
std::vector<VariableSlices> CollectSlices(PageNumber first) {
  std::vector<VariableSlices> variables;
  std::vector<PageNumber> pages = {first};
  for (size_t next = 0; next < pages.size(); ++next) {
    for (size_t position = 0; const ControlRecord* control = GetPageControl(pages[next], position);
         ++position) {
      if (!control->opcode) continue;
      if (control->IsLink()) {
        const PageNumber target = control->target_page;
        if (target != kRootPage && target != kNoPage && std::ranges::count(pages, target) == 0)
          pages.push_back(target);
      } else if (const auto slice = GetControlStorage(*control)) {
        AddSlice(variables, *slice);
      }
    }
  }
  return variables;
}

Status SaveSlices(const VariableSlices& questions) {
  const VariableIndex index = questions.variable;
  if (IsOrderVariable(index)) return SaveOrder(index);
  const Bytes working = gWorkingValues.Get(index);
  if (working.empty()) return Status::Success;
  if (index == var::kLanguage) {
    const Status status = StoreSetupVariable(index, working);
    if (!IsError(status)) gLanguageAtLoad = working;
    return status;
  }

  const Bytes stored = GetSetupVariable(index);
  Bytes value = stored.empty() ? gStdDefaults.Get(index) : stored;
  for (const QuestionSlice& slice : questions.slices) {
    value.resize(std::max(value.size(), slice.offset + slice.width));
    gWorkingValues.Read(index, slice.offset, MutableByteSpan(value).subspan(slice.offset, slice.width));
  }
  const Status status = StoreSetupVariable(index, value);
  return value == stored ? Status::Success : status;
}

void DiscardSlices(const VariableSlices& questions) {
  const VariableIndex index = questions.variable;
  // An edit of one of these is never confined to its slice.
  if (IsConvertedVariable(index)) {
    ReloadCacheEntry(gWorkingValues, index);
    if (IsOrderVariable(index)) MarkDisabledOrderSlots(index);
    return;
  }

  Bytes stored = GetSetupVariable(index);
  if (stored.empty()) stored = GetStartingValue(index, gStdDefaults);
  for (const QuestionSlice& slice : questions.slices) {
    if (slice.offset >= stored.size()) continue;
    const size_t width = std::min(slice.width, stored.size() - slice.offset);
    gWorkingValues.Write(index, slice.offset, ByteSpan(stored).subspan(slice.offset, width));
  }
}

void DiscardShownPage() {
  gFormDiscardRequested = true;
  DiscardPageValues(static_cast<PageNumber>(gCurrentPageNumber));
}

Status SaveShownPage() { return SavePageValues(static_cast<PageNumber>(gCurrentPageNumber)); }

// The top page of the other driver's form set that is shown. For such a driver, the browser that it asks to
// exit is the one that shows its form set, and the page that lists that form set stands for what the browser
// returns to. None for the board's own form sets, and under SendForm, whose browser is setup itself.
std::optional<PageNumber> ShownDriverFormSet() {
  if (gSendFormRequest) return std::nullopt;
  const PageRecord* page = GetPageRecord(static_cast<PageNumber>(gCurrentPageNumber));
  if (!page || !page->hii_handle || IsBuildTimeFormSet(GetFormSetGuid(*page))) return std::nullopt;
  const auto form_set = FindDynamicPageRecord(page->hii_handle);
  const PageRecord* top = form_set ? GetPageRecord(form_set->top_page) : nullptr;
  if (!top || top->parent == kRootPage) return std::nullopt;
  return top->number;
}

void LeaveFormSet(PageNumber top) { OpenAdvancedPage(GetPageRecord(top)->parent); }

}  // namespace

Status SavePageValues(PageNumber page) {
  SaveReport report;
  for (const VariableSlices& questions : CollectSlices(page))
    report.Add(questions.variable, SaveSlices(questions));
  gSavedInRun = true;
  return report.Finish();
}

void DiscardPageValues(PageNumber page) {
  for (const VariableSlices& questions : CollectSlices(page)) DiscardSlices(questions);
}

void BrowserActionRequest(efi::BrowserActionRequest request) {
  using enum efi::BrowserActionRequest;
  switch (request) {
    case Reset:
      gBrowserResetRequest = gBrowserResetRequest || gSendFormRequest.has_value();
      PromptResetWithoutSaving();
      break;
    case Submit:
      if (const auto top = ShownDriverFormSet()) {
        SavePageValues(*top);
        LeaveFormSet(*top);
      } else {
        PromptSaveAndExit();
      }
      break;
    case Exit:
      if (const auto top = ShownDriverFormSet()) {
        gFormDiscardRequested = true;
        DiscardPageValues(*top);
        LeaveFormSet(*top);
      } else {
        PromptExitWithoutSaving();
      }
      break;
    case FormSubmitExit:
      SaveShownPage();
      LeaveCurrentForm();
      break;
    case FormDiscardExit:
      DiscardShownPage();
      LeaveCurrentForm();
      break;
    case FormApply:
      SaveShownPage();
      break;
    case FormDiscard:
      DiscardShownPage();
      break;
    default:
      break;
  }
}

}  // namespace foyer
