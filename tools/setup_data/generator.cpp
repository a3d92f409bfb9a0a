#include "tools/setup_data/generator.h"

#include <algorithm>

#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "engine/parser/form_set_parser.h"
#include "engine/parser/form_table.h"
#include "engine/parser/root_page.h"
#include "engine/parser/var_stores.h"
#include "platform/base/format.h"

namespace foyer::setup_data {
namespace {

template <typename... Args>
[[noreturn]] void Fail(size_t line, std::string_view format, const Args&... arguments) {
  throw InputError(line, Format(format, arguments...));
}

void PlaceFixedVariables(const Layout& layout) {
  size_t count = var::kReservedCount;
  for (const FixedVariable& fixed : layout.variables) count = std::max<size_t>(count, fixed.index + 1);
  gVariableList.clear();
  for (size_t index = 0; index < count; ++index) {
    gVariableList.push_back({.name = Format(u"Reserved%u", index),
                             .flags = {VariableFlag::NeverRead, VariableFlag::NeverWritten}});
  }
  for (const FixedVariable& fixed : layout.variables) gVariableList[fixed.index] = fixed.record;
}

// `number` counts the packages from 1, and stands in for the handle.
void ParsePackage(const ifr::Opcode& form_set, size_t number, SetupData& data) {
  if (!form_set) Fail(0, "package %u is no well-formed forms package", number);
  const Result<PageNumber> parsed = ParseFormSet({
      .form_set = form_set,
      .hii_handle = reinterpret_cast<HiiHandle>(number),
      .text = [=](StringId) -> std::u16string {
        Fail(0, "package %u has a store that is named by a string", number);
      },
      .report_limit = [=](std::u16string_view message) { Fail(0, "package %u: %s", number, message); },
  });
  if (!parsed) Fail(0, "package %u is refused by the parser: %r", number, parsed.status());
  if (gPageIdList.size() != number + 1)
    Fail(0, "package %u has the GUID, class and subclass of an earlier one", number);
  data.package_lengths.push_back(static_cast<uint32_t>(form_set.package_bytes().size()));
}

// At run time these would be survived in silence.
void CheckForMistakes() {
  ForEachControl([](const ControlRecord& control) {
    const efi::FormId form = gPageList[control.page].form_id;
    if (NamesStorage(control.opcode) && control.variable == kNoVariable) {
      Fail(0, "form %u: question 0x%X names a store that is not declared", form, control.question_id);
    }
  });
  for (const VariableRecord& variable : gVariableList) {
    if (variable.name.size() > kMaxVariableNameLength)
      Fail(0, "the variable name %s is too long", variable.name);
  }
}

// A store that misses its fixed record would quietly get a second one.
void SettleFixedVariables(const Layout& layout) {
  for (const FixedVariable& fixed : layout.variables) {
    VariableRecord& variable = gVariableList[fixed.index];
    variable.flags.Set(fixed.record.flags);
    const auto is_twin = [&](const VariableRecord& other) {
      return other.hii_handle && other.guid == variable.guid && other.name == variable.name;
    };
    if (!variable.hii_handle && std::ranges::any_of(gVariableList, is_twin)) {
      Fail(fixed.line, "the forms declare %s with another size", variable.name);
    }
  }
}

bool IsOfFormSet(const PageRecord& page, const Subject& subject) {
  constexpr size_t kFirstPackage = 1;
  return page.number != kRootPage && (subject.form_set ? gPageIdList[page.page_id].guid == subject.form_set
                                                       : page.page_id == kFirstPackage);
}

PageRecord& FindForm(const Subject& subject, efi::FormId id) {
  for (PageRecord& page : gPageList) {
    if (IsOfFormSet(page, subject) && page.form_id == id) return page;
  }
  Fail(subject.line, "there is no form %u", id);
}

void ApplyPageSetting(const PageSetting& setting) {
  PageRecord& page = FindForm(setting.form, setting.form.id);
  page.flags.Set(setting.flags);
  if (setting.top_level) page.parent = kRootPage;
  if (!setting.parent) return;
  page.parent = FindForm(setting.form, *setting.parent).number;
  for (PageNumber ancestor = page.parent; ancestor != kRootPage; ancestor = gPageList[ancestor].parent) {
    if (ancestor == page.number) Fail(setting.form.line, "form %u would be its own ancestor", page.form_id);
  }
}

void ApplyAccessSetting(const AccessSetting& setting) {
  bool found = false;
  ForEachControl([&](ControlRecord& control) {
    if (!IsOfFormSet(gPageList[control.page], setting.question) || !IfrIsQuestion(control.opcode) ||
        control.question_id != setting.question.id) {
      return;
    }
    control.access = setting.access;
    found = true;
  });
  if (!found) Fail(setting.question.line, "there is no question 0x%X", setting.question.id);
}

// In place of the parser's one link for each form set: one for each page without a parent.
void LinkTopLevelPages() {
  gPageList[kRootPage].controls.clear();
  size_t links = 0;
  for (const PageRecord& page : gPageList) {
    if (page.number == kRootPage || page.parent != kRootPage) continue;
    AddRootLink(nullptr, page.number).opcode_offset = RootLinkOffset(links++);
  }
}

StoredPage Unbind(const PageRecord& page) {
  StoredPage stored{page, {}};
  stored.hii_handle = nullptr;
  for (const ControlRecord* bound : page.controls) {
    ControlRecord& control = stored.controls.emplace_back(*bound);
    control.hii_handle = nullptr;
    control.opcode = control.condition = {};
  }
  return stored;
}

}  // namespace

SetupData Generate(const Layout& layout, const std::vector<Bytes>& packages) {
  gPageList.assign(1, {});
  gControlArea.clear();
  gPageIdList.assign(1, {});
  PlaceFixedVariables(layout);

  SetupData data{.package_lengths = {0}, .special_controls = layout.special_controls};
  for (size_t i = 0; i < packages.size(); ++i) ParsePackage(ifr::Opcode::Parse(packages[i]), i + 1, data);
  CheckForMistakes();
  SettleFixedVariables(layout);
  std::ranges::for_each(layout.pages, ApplyPageSetting);
  std::ranges::for_each(layout.access_levels, ApplyAccessSetting);
  LinkTopLevelPages();

  data.root_form_set = layout.root_form_set.value_or(packages.empty() ? Guid{} : gPageIdList[1].guid);
  data.page_ids = gPageIdList;
  data.page_ids.front().guid = data.root_form_set;
  for (const PageRecord& page : gPageList) data.pages.push_back(Unbind(page));
  for (VariableRecord variable : gVariableList) {
    variable.hii_handle = nullptr;
    data.variables.push_back(std::move(variable));
  }
  return data;
}

}  // namespace foyer::setup_data
