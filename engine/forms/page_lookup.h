// Finding pages, and pointing links at the pages of other form sets. Only pages that have a handle are found.
#pragma once

#include <optional>
#include <string>

#include "engine/model/model.h"

namespace foyer {

// The first page, the root page aside, that satisfies the predicate.
template <typename Predicate>
PageRecord* FindPage(const Predicate& matches) {
  for (size_t number = kRootPage + 1; number < gPageList.size(); ++number) {
    if (PageRecord& page = gPageList[number]; page.hii_handle && matches(page)) return &page;
  }
  return nullptr;
}

// Zero for a page without an identity.
Guid GetFormSetGuid(const PageHeader& page);

PageRecord* FindPageByHandleAndForm(HiiHandle handle, efi::FormId form);
PageRecord* FindPageByFormSetAndForm(const Guid& form_set, efi::FormId form);
PageRecord* FindPageByFormSetGuid(const Guid& form_set);

// Whether the device path of the page's driver reads as `path_text`, which is not empty.
bool IsPublishedAt(const PageHeader& page, std::u16string_view path_text);

// Gives a page another parent, unless that would make it its own ancestor.
void AdoptPage(PageRecord& page, PageNumber parent);

// Settles the target of a REF that names a form set, a device path or a question. A plain REF keeps the
// parser's.
void ResolveRefTarget(ControlRecord& link);

}  // namespace foyer
