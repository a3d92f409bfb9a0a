// The current lists of pages, controls and variables. Appending to a list never moves a record, so pointers
// to records stay good until the lists are put back to the build-time state.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/model/records.h"
#include "engine/model/setup_data.h"

namespace foyer {

// What the firmware was built with; the binding starts from it each time.
extern SetupData gSetupData;

extern std::deque<PageRecord> gPageList;
extern std::deque<ControlRecord> gControlArea;
extern std::deque<VariableRecord> gVariableList;
extern std::vector<PageIdRecord> gPageIdList;

// Makes the build-time records, unbound, the current lists. Every pointer into the former lists dies.
void BindSetupData();

// Null when there is no such record.
PageRecord* GetPageRecord(size_t page);
VariableRecord* GetVariableRecord(VariableIndex index);
const PageIdRecord* GetPageIdRecord(const PageHeader& page);
const SpecialControlRecord* FindSpecialControl(const Guid& variable_guid);

// Null also for a page without a handle.
ControlRecord* GetPageControl(size_t page, size_t position);

// The first variable of exactly that name.
std::optional<VariableIndex> FindVariable(std::u16string_view name, const efi::Guid& guid);

// The variable through which the forms learn that a reset is pending.
std::optional<VariableIndex> FindVarStoreF017();

// True for a variable reached through GetVariable and SetVariable, false for one that its driver keeps.
bool IsPlainVariable(VariableIndex index);

// True for a store that another driver keeps, and that the form sets known at build time did not declare.
bool IsForeignStore(VariableIndex index);

// Visits the controls of every page that has a handle. The visitor may call drivers and add records.
template <typename Visitor>
void ForEachControl(Visitor visit) {
  for (size_t page = 0; page < gPageList.size(); ++page) {
    for (size_t position = 0; ControlRecord* control = GetPageControl(page, position); ++position)
      visit(*control);
  }
}

}  // namespace foyer
