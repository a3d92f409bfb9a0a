#include "engine/forms/package_queue.h"

#include <algorithm>
#include <atomic>

#include "engine/forms/form_set_list.h"
#include "engine/forms/form_sets.h"
#include "engine/forms/package_changes.h"
#include "engine/forms/refresh_events.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "platform/base/scope.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

using efi::HiiNotifyType;

// All that has happened to one handle since the queue was last applied, boiled down to its net effect.
struct PackageChange {
  HiiHandle hii_handle = nullptr;
  bool new_list = false;  // The handle names a package list that has been created meanwhile.
  ifr::Opcode form_set;   // What it holds now; null when its forms are gone.
};

std::vector<efi::Handle> gRegistrations;
// Oldest first. Drivers publish at any task priority up to Notify, so it is touched only at that one.
std::vector<PackageChange> gQueue;
std::atomic<bool> gQueuePending = false;
bool gApplyingQueue = false;

Status HiiPackageNotify(efi::HiiPackageType, const Guid*, const efi::HiiPackageHeader*, HiiHandle handle,
                        HiiNotifyType type) {
  PackageChange change{handle, type == HiiNotifyType::NewPack, {}};
  if (type != HiiNotifyType::RemovePack) change.form_set = ExportFormSetPackage(handle);

  const RaisedTpl raised(efi::Tpl::Notify);
  if (const auto older = std::ranges::find(gQueue, handle, &PackageChange::hii_handle);
      older != gQueue.end()) {
    change.new_list |= older->new_list;
    gQueue.erase(older);
  }
  gQueue.push_back(std::move(change));
  gQueuePending = true;
  return Status::Success;
}

std::vector<PackageChange> TakeQueue() {
  const RaisedTpl raised(efi::Tpl::Notify);
  gQueuePending = false;
  return std::exchange(gQueue, {});
}

// Drivers often publish their forms again from their callbacks, unchanged: parsed anew, the same bytes would
// give the same records, and the rows would be built again only to show what they show.
bool IsRepublished(const PackageChange& change, const FormSetEntry& entry) {
  return !change.new_list && entry.form_set && change.form_set &&
         std::ranges::equal(entry.form_set.package_bytes(), change.form_set.package_bytes());
}

void Apply(const PackageChange& change) {
  const FormSetEntry* entry = FindFormSetEntry(change.hii_handle);
  // Forms that are added to, or removed from, a package list that had none are passed over.
  if (!entry && !change.new_list) return;
  if (entry && IsRepublished(change, *entry)) return RefreshRepublishedPages(change.hii_handle);
  // Texts kept for a package list hold while it stays, also when its forms are replaced, and before its pages
  // go: nothing kept for a list that went may reach one that takes its handle.
  if (change.new_list || !change.form_set) ForgetPackageTexts(change.hii_handle);
  if (entry && entry->form_set) {
    ApplyPendingPackageChanges();
    RemoveDynamicPackageList(change.hii_handle);
  }
  if (!change.new_list && change.form_set) return RebuildFormSet(change.hii_handle, change.form_set);

  ReleaseOrphanedStores();
  if (!change.form_set) return;
  ApplyPendingPackageChanges();
  AddDynamicPackageList(change.hii_handle, change.form_set);
}

}  // namespace

Status RegisterPackageNotifications() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!database) return Status::NotFound;
  for (const HiiNotifyType type :
       {HiiNotifyType::NewPack, HiiNotifyType::RemovePack, HiiNotifyType::AddPack}) {
    efi::Handle registration = nullptr;
    const Status status = database->RegisterPackageNotify(database, efi::HiiPackageType::Forms, nullptr,
                                                          HiiPackageNotify, type, &registration);
    if (IsError(status)) {
      UnregisterPackageNotifications();
      return status;
    }
    gRegistrations.push_back(registration);
  }
  return Status::Success;
}

void UnregisterPackageNotifications() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  for (const efi::Handle registration : std::exchange(gRegistrations, {})) {
    if (database) database->UnregisterPackageNotify(database, registration);
  }
  DropPackageNotifyQueue();
  ForgetPendingRemoval();
}

bool ProcessPackageNotifyQueue() {
  if (!gQueuePending || gApplyingQueue) return false;
  const ScopedValue applying(gApplyingQueue, true);
  const RefreshHold hold;
  for (const PackageChange& change : TakeQueue()) Apply(change);
  return true;
}

void DropPackageNotifyQueue() { TakeQueue(); }

}  // namespace foyer
