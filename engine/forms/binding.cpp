#include "engine/forms/binding.h"

#include "engine/forms/form_set_list.h"
#include "engine/forms/form_tables.h"
#include "engine/forms/page_lookup.h"
#include "engine/forms/question_lookup.h"
#include "engine/ifr/accessors.h"
#include "engine/parser/form_table.h"
#include "engine/parser/root_page.h"
#include "engine/parser/statements.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

// For each build-time page, the published form set that holds its form, or null.
std::vector<FormSetEntry*> FindFormSetEntriesOfPages() {
  std::vector<FormSetEntry*> entries(gSetupData.pages.size());
  for (FormSetEntry& entry : gFormSets) {
    const PageIdRecord identity = ReadFormSetClass(entry.form_set);
    if (std::ranges::find(gSetupData.page_ids, identity) == gSetupData.page_ids.end()) continue;
    const FormTable forms(entry.form_set);
    for (size_t number = kRootPage + 1; number < entries.size(); ++number) {
      const StoredPage& page = gSetupData.pages[number];
      if (!entries[number] && gSetupData.page_ids[page.page_id] == identity && forms.Find(page.form_id)) {
        entries[number] = &entry;
      }
    }
  }
  return entries;
}

// Where a build-time control's opcodes are in a published form set, and the type that they give it.
struct ControlBinding {
  ifr::Opcode opcode;
  ifr::Opcode condition;
  ControlType type = ControlType::None;
  // The opcodes are where the setup data says; and they are also what it says.
  bool found = false;
  bool matches = false;
};

ControlBinding FindControlBinding(const ControlRecord& control, const ifr::Opcode& form_set) {
  ControlBinding binding{.opcode = form_set.AtOffset(control.opcode_offset),
                         .condition = form_set.AtOffset(control.condition_offset),
                         .type = control.type};
  binding.found =
      (control.opcode_offset == 0 || binding.opcode) && (control.condition_offset == 0 || binding.condition);
  if (!binding.found) return binding;
  const auto type = ControlTypeOf(binding.opcode ? binding.opcode : binding.condition);
  if (binding.opcode.Is(efi::IfrOp::Checkbox) && control.type == ControlType::Checkbox) binding.type = *type;
  const bool same_kind = type.value_or(ControlType::None) ==
                         (ControlRecord::IsLinkType(binding.type) ? ControlType::Ref : binding.type);
  binding.matches = same_kind && (!IfrIsQuestion(binding.opcode) ||
                                  binding.opcode.As<efi::IfrQuestion>().question_id == control.question_id);
  return binding;
}

// Points a build-time control at its opcodes, which the form set was checked to hold.
void BindControl(ControlRecord& control, const ifr::Opcode& form_set) {
  const ControlBinding binding = FindControlBinding(control, form_set);
  control.opcode = binding.opcode;
  control.condition = binding.condition;
  if (!binding.found) return;
  control.type = binding.type;
  if (!NamesStorage(control.opcode)) control.variable = kNoVariable;
  control.flags.Clear(ControlFlag::Parsed);
}

class Binder {
 public:
  Binder() : entries_(FindFormSetEntriesOfPages()), numbers_(entries_.size(), kRootPage) {}

  void Run() {
    if (entries_.empty()) return void(gPageList.emplace_back());
    BindRootPage();
    for (size_t stored = kRootPage + 1; stored < entries_.size(); ++stored) {
      const size_t first_new_page = gPageList.size();
      Adopt(stored);
      for (size_t number = first_new_page; number < gPageList.size(); ++number)
        InjectRootLink(gPageList[number]);
    }
    Renumber();
    for (const FormSetEntry& entry : gFormSets) {
      if (IsBound(entry)) CreateRefreshEvents(entry.hii_handle);
    }
  }

 private:
  static bool IsBound(const FormSetEntry& entry) { return entry.build_time && !entry.parsed; }

  void Adopt(size_t stored) {
    FormSetEntry* entry = entries_[stored];
    if (entry && !entry->build_time) Claim(*entry);
    if (entry && !IsBound(*entry)) {
      const PageRecord* parsed = FindPageByHandleAndForm(entry->hii_handle, gSetupData.pages[stored].form_id);
      numbers_[stored] = parsed ? parsed->number : kRootPage;
      return;
    }
    PageRecord& page = CopyPage(stored, entry ? entry->hii_handle : nullptr);
    if (!entry) return;
    if (entry->top_page == kRootPage) entry->top_page = page.number;
    for (ControlRecord* control : page.controls) {
      BindControl(*control, entry->form_set);
      VariableRecord* variable = GetVariableRecord(control->variable);
      if (variable && !variable->hii_handle) variable->hii_handle = page.hii_handle;
    }
  }

  void Claim(FormSetEntry& entry) const {
    entry.build_time = true;
    if (!IsStale(entry)) return;
    Log("Forms: form set %g has changed since the build", Guid{entry.form_set.As<efi::IfrFormSet>().guid});
    ParseFormSetEntry(entry);
  }

  // A package of the recorded length may still have been rearranged, so every control is tried.
  bool IsStale(const FormSetEntry& entry) const {
    for (size_t stored = kRootPage + 1; stored < entries_.size(); ++stored) {
      if (entries_[stored] != &entry) continue;
      const StoredPage& page = gSetupData.pages[stored];
      if (gSetupData.package_lengths[page.page_id] != entry.form_set.package_bytes().size()) return true;
      for (const ControlRecord& control : page.controls) {
        if (!FindControlBinding(control, entry.form_set).matches) return true;
      }
    }
    return false;
  }

  PageRecord& CopyPage(size_t stored, HiiHandle handle) {
    numbers_[stored] = static_cast<PageNumber>(gPageList.size());
    PageRecord& page = gPageList.emplace_back(PageRecord{gSetupData.pages[stored], {}});
    page.hii_handle = handle;
    page.number = numbers_[stored];
    for (const ControlRecord& original : gSetupData.pages[stored].controls) {
      ControlRecord& control = gControlArea.emplace_back(original);
      control.hii_handle = handle;
      control.page = page.number;
      page.controls.push_back(&control);
      if (control.IsLink()) copied_links_.push_back(&control);
    }
    copied_pages_.push_back(&page);
    return page;
  }

  // The n-th page without a parent has the n-th link.
  void BindRootPage() {
    std::vector<RootLinkText> texts;
    std::vector<HiiHandle> handles;
    for (size_t stored = kRootPage + 1; stored < entries_.size(); ++stored) {
      if (gSetupData.pages[stored].parent != kRootPage) continue;
      const FormSetEntry* entry = entries_[stored];
      const auto header = (entry ? entry->form_set : ifr::Opcode()).As<efi::IfrFormSet>();
      texts.push_back({header.title, header.help});
      handles.push_back(entry ? entry->hii_handle : nullptr);
    }
    const ifr::Opcode form_set = MakeRootFormSet(gSetupData.root_form_set, texts);
    const PageRecord& root = CopyPage(kRootPage, gFormSets.empty() ? nullptr : gFormSets.front().hii_handle);
    for (ControlRecord* control : root.controls) {
      control->flags.Clear(ControlFlag::Parsed);
      for (size_t link = 0; link < handles.size(); ++link) {
        if (!handles[link] || control->opcode_offset != RootLinkOffset(link)) continue;
        control->opcode = form_set.AtOffset(control->opcode_offset);
        control->hii_handle = handles[link];
      }
    }
  }

  static void InjectRootLink(const PageRecord& page) {
    if (!page.hii_handle || !IsInjectedRefForm(page)) return;
    const RootLinkText text[] = {{page.title, 0}};
    AddRootLink(page.hii_handle, page.number).opcode = MakeRootFormSet({}, text).AtOffset(RootLinkOffset(0));
  }

  void Renumber() const {
    const auto renumber = [&](PageNumber& number) {
      if (number < numbers_.size()) number = numbers_[number];
    };
    for (PageRecord* page : copied_pages_) renumber(page->parent);
    for (ControlRecord* link : copied_links_) renumber(link->target_page);
  }

  // Both by build-time page number.
  std::vector<FormSetEntry*> entries_;
  std::vector<PageNumber> numbers_;
  // These still hold build-time page numbers.
  std::vector<PageRecord*> copied_pages_;
  std::vector<ControlRecord*> copied_links_;
};

}  // namespace

void BindBuildTimePages() {
  ForgetQuestionHints();
  BindSetupData();
  gPageList.clear();
  gControlArea.clear();
  Binder().Run();
}

}  // namespace foyer
