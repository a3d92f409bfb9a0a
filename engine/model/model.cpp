#include "engine/model/model.h"

#include <algorithm>

namespace foyer {
namespace {

constexpr uint32_t kResetPendingStoreId = 0xF017;
constexpr VariableRange kPlainVariables[] = {{1, 15}, {22, 25}, {47, 54}};

}  // namespace

SetupData gSetupData;
std::deque<PageRecord> gPageList;
std::deque<ControlRecord> gControlArea;
std::deque<VariableRecord> gVariableList;
std::vector<PageIdRecord> gPageIdList;

void BindSetupData() {
  gPageList.clear();
  gControlArea.clear();
  for (const StoredPage& stored : gSetupData.pages) {
    PageRecord& page = gPageList.emplace_back(PageRecord{stored, {}});
    for (const ControlRecord& control : stored.controls)
      page.controls.push_back(&gControlArea.emplace_back(control));
  }
  gVariableList.assign(gSetupData.variables.begin(), gSetupData.variables.end());
  gPageIdList = gSetupData.page_ids;
}

PageRecord* GetPageRecord(size_t page) { return page < gPageList.size() ? &gPageList[page] : nullptr; }

VariableRecord* GetVariableRecord(VariableIndex index) {
  return index < gVariableList.size() ? &gVariableList[index] : nullptr;
}

const PageIdRecord* GetPageIdRecord(const PageHeader& page) {
  return page.page_id < gPageIdList.size() ? &gPageIdList[page.page_id] : nullptr;
}

const SpecialControlRecord* FindSpecialControl(const Guid& variable_guid) {
  const auto found =
      std::ranges::find(gSetupData.special_controls, variable_guid, &SpecialControlRecord::guid);
  return found == gSetupData.special_controls.end() ? nullptr : &*found;
}

ControlRecord* GetPageControl(size_t page, size_t position) {
  const PageRecord* record = GetPageRecord(page);
  if (!record || !record->hii_handle || position >= record->controls.size()) return nullptr;
  return record->controls[position];
}

std::optional<VariableIndex> FindVariable(std::u16string_view name, const efi::Guid& guid) {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (gVariableList[index].name == name && gVariableList[index].guid == guid) return index;
  }
  return std::nullopt;
}

std::optional<VariableIndex> FindVarStoreF017() {
  const auto found = std::ranges::find(gVariableList, kResetPendingStoreId, &VariableRecord::store_id);
  if (found == gVariableList.end()) return std::nullopt;
  return static_cast<VariableIndex>(found - gVariableList.begin());
}

bool IsPlainVariable(VariableIndex index) {
  const VariableRecord* record = GetVariableRecord(index);
  return IsInRanges(index, kPlainVariables) || (record && record->flags.Has(VariableFlag::EfiStore));
}

bool IsForeignStore(VariableIndex index) {
  return index >= gSetupData.variables.size() && index < gVariableList.size() && !IsPlainVariable(index);
}

}  // namespace foyer
