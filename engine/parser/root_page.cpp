#include "engine/parser/root_page.h"

#include "engine/model/model.h"
#include "platform/base/byte_writer.h"

namespace foyer {
namespace {

// A wider gap follows this many links.
constexpr ptrdiff_t kLinksBeforeGap = 7;

ControlRecord& AddRootControl(HiiHandle handle) {
  ControlRecord& control = gControlArea.emplace_back();
  control.hii_handle = handle;
  gPageList[kRootPage].controls.push_back(&control);
  return control;
}

}  // namespace

ControlRecord& AddRootLink(HiiHandle handle, PageNumber target) {
  if (std::ranges::count_if(gPageList[kRootPage].controls, &ControlRecord::IsLink) == kLinksBeforeGap) {
    AddRootControl(handle);
  }
  AddRootControl(handle);
  ControlRecord& link = AddRootControl(handle);
  link.type = ControlType::Ref;
  link.flags = ControlFlag::Parsed;
  link.target_page = target;
  return link;
}

void LinkFormSetFromRoot(HiiHandle handle, PageNumber target) {
  for (ControlRecord* control : gPageList[kRootPage].controls) {
    if (control->IsLink() && control->hii_handle == handle && !control->opcode) {
      control->target_page = target;
      return;
    }
  }
  AddRootLink(handle, target);
}

ifr::Opcode MakeRootFormSet(const Guid& guid, std::span<const RootLinkText> links) {
  constexpr auto kFormSetLength = static_cast<uint8_t>(RootLinkOffset(0) - ifr::kPackageHeaderSize);
  constexpr auto kLinkLength = static_cast<uint8_t>(RootLinkOffset(1) - RootLinkOffset(0));

  ByteWriter code;
  code.Write(efi::IfrHeader{efi::IfrOp::FormSet, kFormSetLength | efi::kIfrScopeBit}).Write(guid);
  code.Zeros(kFormSetLength - code.size());
  for (const RootLinkText& link : links) {
    code.Write(efi::IfrStatement{{efi::IfrOp::Ref, kLinkLength}, link.prompt, link.help});
    code.Zeros(kLinkLength - sizeof(efi::IfrStatement));
  }
  code.Write(efi::IfrHeader{efi::IfrOp::End, sizeof(efi::IfrHeader)});
  return ifr::Opcode::FromCode(code.span());
}

}  // namespace foyer
