#include "engine/parser/form_set_parser.h"

#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "engine/parser/form_table.h"
#include "engine/parser/root_page.h"
#include "engine/parser/statements.h"

namespace foyer {
namespace {

using efi::IfrOp;

size_t MinimumLength(const ifr::Opcode& opcode) {
  switch (opcode.op()) {
    case IfrOp::Form:
      return sizeof(efi::IfrForm);
    case IfrOp::FormMap:
      return sizeof(efi::IfrFormMap) + sizeof(efi::IfrFormMapMethod);
    case IfrOp::VarStore:
      return sizeof(efi::IfrVarStore);
    case IfrOp::VarStoreNameValue:
      return sizeof(efi::IfrVarStoreNameValue);
    case IfrOp::VarStoreEfi:
      return offsetof(efi::IfrVarStoreEfi, size);
    case IfrOp::ResetButton:
      return sizeof(efi::IfrStatement);
    default:
      return IfrIsQuestion(opcode) ? sizeof(efi::IfrQuestion) : sizeof(efi::IfrHeader);
  }
}

// A question that is cut short would read as one at offset 0, and so write over another's value.
bool IsWellFormed(const ifr::Opcode& form_set) {
  ifr::Opcode form;
  for (const ifr::Opcode& opcode : form_set.Descendants()) {
    if (opcode.length() < MinimumLength(opcode)) return false;
    if (!IsForm(opcode)) continue;
    if (form.Encloses(opcode)) return false;
    form = opcode;
  }
  return true;
}

PageHeader ReadFormHeader(const ifr::Opcode& form) {
  PageHeader page;
  page.form_id = form.As<efi::IfrForm>().form_id;
  // In a FORM_MAP this is the title of the first method.
  page.title = form.As<efi::IfrForm>().title;
  if (!form.Is(IfrOp::FormMap)) return page;

  constexpr size_t kMethodSize = sizeof(efi::IfrFormMapMethod);
  for (size_t at = sizeof(efi::IfrFormMap); at + kMethodSize <= form.length(); at += kMethodSize) {
    const auto method = form.As<efi::IfrFormMapMethod>(at);
    if (Guid{method.method} != efi::kStandardFormMethodGuid) continue;
    page.title = method.title;
    page.flags.Set(PageFlag::FormMap);
    break;
  }
  return page;
}

class FormSetParser {
 public:
  FormSetParser(const FormSetSource& source, const FormTable& forms)
      : source_(source),
        forms_(forms),
        stores_(source),
        page_id_(FindOrAddPageId(ReadFormSetClass(source.form_set))) {}

  PageNumber Run() {
    for (size_t position = 0; position < forms_.size(); ++position)
      pages_.push_back(&AddPage(forms_.form(position)));
    if (pages_.empty()) return kRootPage;

    for (size_t position = 1; position < pages_.size(); ++position) {
      pages_[position]->parent = pages_[forms_.parent(position)]->number;
    }
    for (const PageRecord* page : pages_) PointLinksAtPages(*page);
    PlaceTopPage(*pages_.front());
    LinkFormSetFromRoot(source_.hii_handle, pages_.front()->number);
    return pages_.front()->number;
  }

 private:
  PageRecord& AddPage(const ifr::Opcode& form) {
    PageHeader header = ReadFormHeader(form);
    header.hii_handle = source_.hii_handle;
    header.page_id = page_id_;
    std::vector<ControlRecord> controls = ParseFormStatements(form, header, stores_);
    if (controls.size() > kMaxControlsPerPage)
      source_.report_limit(u"Reached VRX Maximum supported Controls");

    PageRecord& page = FindPlaceForPage(header.form_id, controls.size());
    header.number = page.number;
    static_cast<PageHeader&>(page) = header;
    for (size_t position = 0; position < controls.size(); ++position) {
      if (position == page.controls.size()) page.controls.push_back(&FindPlaceForControl());
      ControlRecord& control = *page.controls[position] = std::move(controls[position]);
      control.hii_handle = page.hii_handle;
      control.page = page.number;
    }
    return page;
  }

  PageRecord& FindPlaceForPage(efi::FormId form_id, size_t control_count) const {
    if (source_.reuse_removed_pages) {
      for (PageRecord& page : gPageList) {
        if (page.removed && page.form_id == form_id && page.controls.size() == control_count) return page;
      }
    }
    PageRecord& page = gPageList.emplace_back();
    page.number = static_cast<PageNumber>(gPageList.size() - 1);
    return page;
  }

  ControlRecord& FindPlaceForControl() {
    while (next_control_ < gControlArea.size()) {
      if (ControlRecord& control = gControlArea[next_control_++]; control.page == kNoPage) return control;
    }
    ++next_control_;
    return gControlArea.emplace_back();
  }

  void PointLinksAtPages(const PageRecord& page) const {
    for (ControlRecord* control : page.controls) {
      if (!control->IsLink()) continue;
      const auto target = forms_.Find(control->opcode.As<efi::IfrRef>().form_id);
      control->target_page = target ? pages_[*target]->number : kRootPage;
    }
  }

  void PlaceTopPage(PageRecord& page) const {
    if (source_.top_page == TopPage::AsDeclared) return;
    page.title = IfrGetTitleToken(source_.form_set);
    page.flags.Set(PageFlag::NotTopLevel, source_.top_page != TopPage::Offered);
    if (source_.top_page == TopPage::UnderDefaultParent) {
      page.flags.Set(PageFlag::DefaultParent);
      page.parent = source_.default_parent;
    }
  }

  const FormSetSource& source_;
  const FormTable& forms_;
  VarStoreMap stores_;
  uint16_t page_id_;
  std::vector<PageRecord*> pages_;  // By position in the form table.
  size_t next_control_ = 0;         // No released control lies before this one.
};

}  // namespace

Result<PageNumber> ParseFormSet(const FormSetSource& source) {
  if (!source.form_set.Is(IfrOp::FormSet)) return Status::Unsupported;
  const Guid class_guid = source.form_set.As<efi::IfrFormSet>().first_class_guid;
  if (class_guid != efi::kPlatformSetupClassGuid && class_guid != efi::kDriverHealthFormSetGuid)
    return Status::Aborted;
  if (!IsWellFormed(source.form_set)) return Status::InvalidParameter;

  if (gPageList.empty()) gPageList.emplace_back();
  const FormTable forms(source.form_set);
  if (gPageList.size() + forms.size() > kNoPage) return Status::OutOfResources;
  return FormSetParser(source, forms).Run();
}

uint16_t FindOrAddPageId(const PageIdRecord& identity) {
  const auto index = static_cast<size_t>(std::ranges::find(gPageIdList, identity) - gPageIdList.begin());
  if (index == gPageIdList.size()) gPageIdList.push_back(identity);
  return static_cast<uint16_t>(index);
}

void ReleasePageControls(PageRecord& page) {
  for (ControlRecord* control : page.controls) {
    *control = ControlRecord();
    control->page = kNoPage;
  }
  page.controls = {};
}

}  // namespace foyer
