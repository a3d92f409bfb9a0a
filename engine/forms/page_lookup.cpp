#include "engine/forms/page_lookup.h"

#include "engine/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/device_path.h"

namespace foyer {
namespace {

PageRecord* FindPageByDevicePath(const ControlRecord& link, StringId path) {
  if (path == kNoString) return nullptr;
  const std::u16string text = HiiText(link.hii_handle, path);
  return FindPage([&](const PageRecord& page) { return IsPublishedAt(page, text); });
}

// Two devices of one kind publish the same form set, so the link's own package list is asked first.
PageRecord* FindLinkedPage(const ControlRecord& link, const Guid& form_set, efi::FormId form) {
  if (form_set == Guid{}) return nullptr;
  PageRecord* own = FindPageByHandleAndForm(link.hii_handle, form);
  return own && GetFormSetGuid(*own) == form_set ? own : FindPageByFormSetAndForm(form_set, form);
}

// A REF without fields, whose default value says where it leads.
void ResolveByValue(ControlRecord& link) {
  const auto value = ByteReader(link.standard_default).Read<efi::HiiRef>();
  const PageRecord* page = value.device_path != 0 ? FindPageByDevicePath(link, value.device_path)
                                                  : FindLinkedPage(link, Guid{value.form_set}, value.form);
  const bool found = page && std::ranges::any_of(page->controls, [&](const ControlRecord* control) {
                       return control->question_id == value.question;
                     });
  link.target_page = found ? page->number : link.page;
  link.focus_question = found ? value.question : 0;
}

void ResolveByFields(ControlRecord& link) {
  const auto fields = link.opcode.As<efi::IfrRef>();
  link.focus_question = fields.question_id;
  if (PageRecord* page = FindLinkedPage(link, Guid{fields.form_set}, fields.form_id)) {
    link.target_page = page->number;
    AdoptPage(*page, link.page);
  } else if (const PageRecord* own = FindPageByHandleAndForm(link.hii_handle, fields.form_id);
             own && link.opcode.length() < sizeof(fields)) {
    link.target_page = own->number;
  }
  if (fields.device_path != 0) {
    const PageRecord* page = FindPageByDevicePath(link, fields.device_path);
    link.target_page = page ? page->number : link.page;
  }
}

}  // namespace

Guid GetFormSetGuid(const PageHeader& page) {
  const PageIdRecord* identity = GetPageIdRecord(page);
  return identity ? identity->guid : Guid{};
}

PageRecord* FindPageByHandleAndForm(HiiHandle handle, efi::FormId form) {
  return FindPage([&](const PageRecord& page) { return page.hii_handle == handle && page.form_id == form; });
}

PageRecord* FindPageByFormSetAndForm(const Guid& form_set, efi::FormId form) {
  return FindPage(
      [&](const PageRecord& page) { return page.form_id == form && GetFormSetGuid(page) == form_set; });
}

PageRecord* FindPageByFormSetGuid(const Guid& form_set) {
  return FindPage([&](const PageRecord& page) { return GetFormSetGuid(page) == form_set; });
}

bool IsPublishedAt(const PageHeader& page, std::u16string_view path_text) {
  const efi::Handle driver = path_text.empty() ? nullptr : GetPackageListDriver(page.hii_handle);
  const auto path = driver ? DevicePath::OfHandle(driver) : std::nullopt;
  return path && path->ToText() == path_text;
}

void AdoptPage(PageRecord& page, PageNumber parent) {
  PageNumber ancestor = parent;
  for (size_t steps = 0; ancestor != kRootPage && ancestor < gPageList.size() && steps < gPageList.size();
       ++steps) {
    if (ancestor == page.number) return;
    ancestor = gPageList[ancestor].parent;
  }
  page.parent = parent;
}

void ResolveRefTarget(ControlRecord& link) {
  if (!link.opcode.Is(efi::IfrOp::Ref)) return;
  if (link.opcode.length() == sizeof(efi::IfrQuestion) && link.width == sizeof(efi::HiiRef))
    ResolveByValue(link);
  if (link.opcode.length() >= offsetof(efi::IfrRef, form_set)) ResolveByFields(link);
}

}  // namespace foyer
