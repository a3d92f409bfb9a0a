#include "engine/forms/package_changes.h"

#include "engine/forms/form_set_list.h"
#include "engine/forms/package_queue.h"
#include "engine/forms/page_lookup.h"
#include "engine/forms/question_lookup.h"
#include "engine/forms/refresh_events.h"
#include "engine/parser/form_set_parser.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "engine/values/default_caches.h"
#include "engine/values/setup_variables.h"

namespace foyer {
namespace {

// The package list whose removed pages may still be used again.
HiiHandle gPendingRemoval = nullptr;

constexpr ValueCache* kCaches[] = {&gWorkingValues, &gStdDefaults, &gMfgDefaults};

// A form set may take over the records that a departed one left, which have no values.
void LoadReclaimedStores(HiiHandle handle, size_t previous_count) {
  for (VariableIndex index = 0; index < previous_count; ++index) {
    if (gVariableList[index].hii_handle != handle || gWorkingValues.SizeOf(index) != 0) continue;
    const Bytes stored = GetSetupVariable(index);
    for (ValueCache* cache : kCaches) cache->Set(index, stored);
  }
}

void ParseAndShow(FormSetEntry& entry, bool reuse_removed_pages,
                  std::optional<PageNumber> parent = std::nullopt) {
  const HiiHandle handle = entry.hii_handle;
  const size_t previous_count = gVariableList.size();
  ParseFormSetEntry(entry, reuse_removed_pages, parent);
  GrowValueCaches();
  LoadReclaimedStores(handle, previous_count);
  ForEachControl(ResolveRefTarget);
  // The front end's list of form sets goes by the count, so it comes before the rows are built.
  StoreDynamicPageCount();
  RebindRefreshedPages(handle);
  RegrowValueCaches(handle, previous_count);
}

void RemovePage(PageRecord& page) {
  RemovePageNode(page.number);
  if (page.number == gCurrentPageNumber) gRemovedShownPage = RemovedPage{page.hii_handle, page.form_id};
  for (ControlRecord* control : page.controls) control->hii_handle = nullptr;
  page.hii_handle = nullptr;
  page.removed = true;
}

}  // namespace

void AddDynamicPackageList(HiiHandle handle, const ifr::Opcode& form_set) {
  if (!gFormSetsParsed || !form_set) return;
  // The database may hand out the handle of a list that it has removed.
  std::erase_if(gFormSets, [&](const FormSetEntry& entry) { return entry.hii_handle == handle; });
  gFormSets.push_back({.hii_handle = handle, .form_set = form_set});
  ParseAndShow(gFormSets.back(), false);
}

void RemoveDynamicPackageList(HiiHandle handle) {
  FormSetEntry* entry = FindFormSetEntry(handle);
  if (!entry) return;
  // The top page is remembered for forms that come back in place of these.
  *entry = {
      .hii_handle = handle, .form_set = {}, .build_time = entry->build_time, .top_page = entry->top_page};
  CloseRefreshEvents(handle);
  for (PageRecord& page : gPageList) {
    if (page.number != kRootPage && page.hii_handle == handle) RemovePage(page);
  }
  gPendingRemoval = handle;
  StoreDynamicPageCount();
}

void RebuildFormSet(HiiHandle handle, const ifr::Opcode& form_set) {
  if (gPendingRemoval != handle) ApplyPendingPackageChanges();
  FormSetEntry* entry = FindFormSetEntry(handle);
  if (!entry || !form_set) return;
  // The new forms take the place of the old ones, also under the page that lists them.
  const PageRecord* top = entry->top_page != kRootPage ? GetPageRecord(entry->top_page) : nullptr;
  const std::optional<PageNumber> parent =
      top && top->flags.Has(PageFlag::DefaultParent) ? std::optional(top->parent) : std::nullopt;
  entry->form_set = form_set;
  ForgetPendingRemoval();
  // The new forms are written over the old ones' pages, where a hint could still check out.
  ForgetQuestionHints();
  ParseAndShow(*entry, true, parent);
  ApplyPendingPackageChanges();
}

void ReleaseOrphanedStores() {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    VariableRecord& variable = gVariableList[index];
    const FormSetEntry* owner = variable.hii_handle ? FindFormSetEntry(variable.hii_handle) : nullptr;
    if (!owner || owner->form_set) continue;
    variable.hii_handle = nullptr;
    if (IsPlainVariable(index)) continue;
    for (ValueCache* cache : kCaches) cache->Set(index, {});
  }
}

void ForgetPendingRemoval() { gPendingRemoval = nullptr; }

Status ApplyPendingPackageChanges() {
  if (!gFormSetsParsed) return Status::Unsupported;
  if (const HiiHandle handle = std::exchange(gPendingRemoval, nullptr))
    RegrowValueCaches(handle, gVariableList.size());
  for (PageRecord& page : gPageList) {
    if (std::exchange(page.removed, false)) ReleasePageControls(page);
  }
  return Status::Success;
}

}  // namespace foyer
