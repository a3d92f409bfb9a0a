// Page 0, which holds a link to each top-level page.
#pragma once

#include <span>

#include "engine/model/records.h"

namespace foyer {

// Appends a link, and the spacing that goes before it.
ControlRecord& AddRootLink(HiiHandle handle, PageNumber target);

// The link of a form set that was parsed. It has no opcode; a form set that is parsed again keeps the one it
// has.
void LinkFormSetFromRoot(HiiHandle handle, PageNumber target);

// The root page has no form set of its own, so one is made up of nothing but REF opcodes.
struct RootLinkText {
  StringId prompt = 0;
  StringId help = 0;
};
ifr::Opcode MakeRootFormSet(const Guid& guid, std::span<const RootLinkText> links);

// Where the n-th REF lies in it. The setup data's root links are bound by these offsets.
constexpr uint32_t RootLinkOffset(size_t link) {
  constexpr size_t kFirst = ifr::kPackageHeaderSize + offsetof(efi::IfrFormSet, first_class_guid);
  return static_cast<uint32_t>(kFirst + link * offsetof(efi::IfrRef, question_id));
}
static_assert(RootLinkOffset(0) == 27 && RootLinkOffset(1) == 42);

}  // namespace foyer
