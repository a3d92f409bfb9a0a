#include "engine/values/default_caches.h"

#include <algorithm>

#include "engine/forms/callbacks.h"
#include "engine/forms/control_values.h"
#include "engine/forms/form_sets.h"
#include "engine/forms/refresh_events.h"
#include "engine/hooks.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/upcalls.h"
#include "engine/values/nvar_store.h"
#include "engine/values/password_guard.h"
#include "engine/values/setup_variables.h"
#include "platform/protocols/board_variables.h"

namespace foyer {
namespace {

constexpr VariableName kDefaultDriverOrder = {u"DefaultDriverOrder",
                                              "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid};

// The language and the orders take no defaults from their controls.
std::optional<QuestionSlice> GetDefaultSlice(const ControlRecord& control) {
  if (control.width == 0 || control.variable == var::kLanguage || IsOrderVariable(control.variable))
    return std::nullopt;
  auto slice = GetControlStorage(control);
  // A default that is wider than its question must not reach the neighbours.
  if (slice) slice->width = std::min<size_t>(slice->width, control.width);
  return slice;
}

void WriteDefault(ValueCache& cache, const QuestionSlice& slice, Bytes value) {
  value.resize(slice.width);
  cache.Write(slice.variable, slice.offset, value);
}

void CopyControlDefaults(const ControlRecord& control) {
  if (const auto slice = GetDefaultSlice(control)) {
    WriteDefault(gMfgDefaults, *slice, control.manufacturing_default);
    WriteDefault(gStdDefaults, *slice, control.standard_default);
  }
}

// What an image says of a variable replaces the start of its value.
void ApplyDefaultImage(const VariableName& name, ValueCache& cache) {
  const Bytes image = ReadVariable(name).value_or({});
  const NvarStore store(image);
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (const auto data = store.Find(gVariableList[index].name, gVariableList[index].guid))
      cache.Write(index, 0, *data);
  }
}

void RepairPasswordVariable() {
  if (GetSetupVariable(var::kPasswords).size() > kPasswordFieldsSize) return;
  Bytes value = gWorkingValues.Get(var::kPasswords);
  value.resize(kPasswordVariableSize);
  SetSetupVariable(var::kPasswords, value);
  ReloadCacheEntry(gStdDefaults, var::kPasswords);
  ReloadCacheEntry(gMfgDefaults, var::kPasswords);
}

void LoadNewVariables(size_t previous_count) {
  for (auto index = static_cast<VariableIndex>(previous_count); index < gVariableList.size(); ++index) {
    const Bytes stored = GetSetupVariable(index);
    for (ValueCache* cache : {&gWorkingValues, &gStdDefaults, &gMfgDefaults}) cache->Set(index, stored);
  }
}

void CopyControlDefaultsToCache(const PageRecord& page) {
  const PasswordGuard standard_guard(gStdDefaults);
  const PasswordGuard manufacturing_guard(gMfgDefaults);
  for (const ControlRecord* control : page.controls) CopyControlDefaults(*control);
}

// Only a variable that has no stored value starts from its defaults; the next save would store them.
void StartNewVariablesFromDefaults(size_t previous_count) {
  for (auto index = static_cast<VariableIndex>(previous_count); index < gVariableList.size(); ++index) {
    if (gWorkingValues.SizeOf(index) == 0) StartFromDefault(index, gStdDefaults);
    MarkWorkingValueUnchanged(index);
  }
}

void ReplaceRemovedShownPage() {
  const std::optional<RemovedPage> removed = std::exchange(gRemovedShownPage, std::nullopt);
  if (!removed) return;
  const auto successor = std::ranges::find_if(gPageList, [&](const PageRecord& page) {
    return page.number != kRootPage && page.hii_handle == removed->hii_handle &&
           page.form_id == removed->form_id;
  });
  OpenAdvancedPage(successor == gPageList.end() ? gDefaultParentPage : successor->number);
}

}  // namespace

void LoadDefaultImages() {
  gStdDefaults.Clear();
  gStdDefaults.Grow(gVariableList.size());
  ReloadCacheEntries(gStdDefaults);
  gMfgDefaults = gStdDefaults;

  const PasswordGuard standard_guard(gStdDefaults);
  const PasswordGuard manufacturing_guard(gMfgDefaults);
  ForEachControl(CopyControlDefaults);
  ApplyDefaultImage(kStdDefaultsVariable, gStdDefaults);
  ApplyDefaultImage(kMfgDefaultsVariable, gMfgDefaults);
}

ValueCache BuildDefaultsFromControls(DefaultKind kind) {
  ValueCache cache = LoadVariablesFromStore();
  ForEachControl([&](const ControlRecord& control) {
    const auto slice = IsPlainVariable(control.variable) ? std::nullopt : GetDefaultSlice(control);
    if (!slice) return;
    WriteDefault(cache, *slice,
                 kind == DefaultKind::Standard ? control.standard_default : control.manufacturing_default);
  });
  return cache;
}

void LoadDefaultCaches() {
  LoadDefaultImages();
  for (const VariableIndex order : kOrderVariables) gMfgDefaults.Set(order, {});
  gStdDefaults.Set(var::kBootOrder, ReadVariable(kDefaultBootOrderVariable).value_or({}));
  gStdDefaults.Set(var::kDriverOrder, ReadVariable(kDefaultDriverOrder).value_or({}));
  const auto legacy_order = ReadVariable(kDefaultLegacyDevOrderVariable);
  gStdDefaults.Set(var::kLegacyDevOrder, legacy_order ? ReadLegacyDevOrder(*legacy_order) : Bytes());
  gLanguageAtLoad = GetSetupVariable(var::kLanguage);
  HookDefaultImagesLoaded();
}

Status LoadSetupValues() {
  const RefreshHold hold;
  if (const Status status = ParseDynamicFormSets(); IsError(status)) return status;
  CallFormCallBackAllPages(FormAction::FormOpen);
  {
    const SharedStoredReads read_once;
    LoadDefaultCaches();
    LoadVariableCache(&gStdDefaults);
  }
  CallFormCallBackAllPages(FormAction::Retrieve);
  MarkWorkingValuesUnchanged();
  FreeStoredVariableSnapshot();
  return Status::Success;
}

Status ReloadSetupVariables() {
  const Status status = LoadSetupValues();
  if (!IsError(status)) RepairPasswordVariable();
  return status;
}

void GrowValueCaches() {
  for (ValueCache* cache : {&gWorkingValues, &gStdDefaults, &gMfgDefaults}) {
    if (cache->exists()) cache->Grow(gVariableList.size());
  }
}

void RegrowValueCaches(HiiHandle handle, size_t previous_count) {
  std::vector<PageNumber> pages;
  {
    const RefreshHold hold;
    GrowValueCaches();
    LoadNewVariables(previous_count);
    for (PageRecord& page : gPageList) {
      if (!handle || page.hii_handle != handle || page.number == kRootPage) continue;
      if (page.flags.Has(PageFlag::DefaultParent) && page.parent == kRootPage)
        page.parent = gDefaultParentPage;
      CopyControlDefaultsToCache(page);
      pages.push_back(page.number);
    }
    StartNewVariablesFromDefaults(previous_count);
  }
  for (const PageNumber page : pages) BuildAdvancedPageRows(page, page + 1);
  ReplaceRemovedShownPage();
}

}  // namespace foyer
