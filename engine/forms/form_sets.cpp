#include "engine/forms/form_sets.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine/forms/binding.h"
#include "engine/forms/form_set_list.h"
#include "engine/forms/package_queue.h"
#include "engine/forms/page_lookup.h"
#include "engine/forms/refresh_events.h"
#include "engine/parser/form_table.h"
#include "engine/values/default_caches.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

std::vector<HiiHandle> ListHiiHandles(efi::HiiPackageType type = efi::HiiPackageType::All) {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  const auto list = [&](size_t& size, HiiHandle* handles) {
    return database->ListPackageLists(database, type, nullptr, &size, handles);
  };
  size_t size = 0;
  if (!database || list(size, nullptr) != Status::BufferTooSmall) return {};
  std::vector<HiiHandle> handles(size / sizeof(HiiHandle));
  if (IsError(list(size, handles.data()))) return {};
  handles.resize(std::min(handles.size(), size / sizeof(HiiHandle)));
  return handles;
}

// A package list as the database exports it. It holds every language's texts, so it comes from the heap,
// which takes large blocks as pages: the platform's pool fills each block that it hands out and takes back.
struct ExportedList {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;

  ByteSpan span() const { return {data.get(), size}; }
};

Result<ExportedList> ExportPackageList(HiiHandle handle) {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!database || !handle) return Status::NotFound;
  size_t size = 0;
  efi::HiiPackageListHeader probe{};
  Status status = database->ExportPackageLists(database, handle, &size, &probe);
  if (status != Status::BufferTooSmall) return IsError(status) ? status : Status::NotFound;

  ExportedList list{.data = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]), .size = size};
  if (!list.data) return Status::OutOfResources;
  status = database->ExportPackageLists(database, handle, &list.size,
                                        reinterpret_cast<efi::HiiPackageListHeader*>(list.data.get()));
  if (IsError(status)) return status;
  list.size = std::min(list.size, size);
  return list;
}

// With its header; empty when the list has none.
ByteSpan FindFormsPackage(ByteSpan list) {
  ByteReader in(list);
  in.Skip(sizeof(efi::HiiPackageListHeader));
  while (!in.empty()) {
    const auto header = ByteReader(in).Read<efi::HiiPackageHeader>();
    if (header.length() < sizeof(header) || header.type() == efi::HiiPackageType::End) break;
    const ByteSpan package = in.Bytes(header.length());
    if (header.type() == efi::HiiPackageType::Forms) return package;
  }
  return {};
}

DynamicFormSet Describe(const FormSetEntry& entry) {
  const auto header = entry.form_set.As<efi::IfrFormSet>();
  return {entry.hii_handle, ReadFormSetClass(entry.form_set), header.title, header.help, entry.top_page};
}

}  // namespace

Status ParseDynamicFormSets() {
  const RefreshHold hold;
  if (gFormSetsParsed) FreeDynamicFormSets();
  if (const Status status = RegisterPackageNotifications(); IsError(status)) return status;

  // A list without forms would be exported whole, with every language's texts, only to be passed over. When
  // the database cannot say which have forms, each is looked at.
  const std::vector<HiiHandle> with_forms = ListHiiHandles(efi::HiiPackageType::Forms);
  for (const HiiHandle handle : gSendFormRequest ? gSendFormRequest->handles : ListHiiHandles()) {
    if (!gSendFormRequest && !with_forms.empty() && std::ranges::find(with_forms, handle) == with_forms.end())
      continue;
    const ifr::Opcode form_set = ExportFormSetPackage(handle);
    if (form_set && !FindFormSetEntry(handle))
      gFormSets.push_back({.hii_handle = handle, .form_set = form_set});
  }
  BindBuildTimePages();
  for (FormSetEntry& entry : gFormSets) {
    if (!entry.build_time) ParseFormSetEntry(entry);
  }
  gFormSetsParsed = true;

  GrowValueCaches();
  StoreDynamicPageCount();
  ForEachControl(ResolveRefTarget);
  return Status::Success;
}

void FreeDynamicFormSets() {
  UnregisterPackageNotifications();
  CloseRefreshEvents();
  gFormSets.clear();
  gFormSetsParsed = false;
  BindSetupData();
}

ifr::Opcode ExportFormSetPackage(HiiHandle handle) {
  const Result<ExportedList> list = ExportPackageList(handle);
  const ByteSpan package = list ? FindFormsPackage(list->span()) : ByteSpan();
  if (package.empty()) return {};
  const ifr::Opcode first = ifr::Opcode::Parse(ToBytes(package));
  if (!first) Log("Forms: the malformed forms of package list %p are left out", handle);
  return first.Is(efi::IfrOp::FormSet) ? first : ifr::Opcode();
}

std::vector<DynamicFormSet> ListDynamicFormSets() {
  std::vector<DynamicFormSet> form_sets;
  for (const FormSetEntry& entry : gFormSets) {
    if (entry.counted) form_sets.push_back(Describe(entry));
  }
  return form_sets;
}

std::optional<DynamicFormSet> FindDynamicPageRecord(HiiHandle handle) {
  const FormSetEntry* entry = FindFormSetEntry(handle);
  if (!entry || !entry->form_set) return std::nullopt;
  return Describe(*entry);
}

bool IsBuildTimeFormSet(const Guid& form_set) {
  return std::ranges::any_of(gSetupData.pages, [&](const StoredPage& page) {
    return page.page_id < gSetupData.page_ids.size() && gSetupData.page_ids[page.page_id].guid == form_set;
  });
}

}  // namespace foyer
