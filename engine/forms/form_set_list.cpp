#include "engine/forms/form_set_list.h"

#include "engine/forms/form_sets.h"
#include "engine/forms/refresh_events.h"
#include "engine/model/model.h"
#include "engine/parser/form_set_parser.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/setup_variables.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "platform/uefi/variable.h"

namespace foyer {
namespace {

constexpr size_t kFatalErrorSeconds = 20;

void ShowFatalParseError(std::u16string_view message) {
  const std::u16string text(message);
  Log("Forms: %s", text);
  auto* post = LocateProtocol<PostServicesProtocol>();
  efi::Event timer = nullptr;
  if (post &&
      !IsError(post->PostDisplayInfoBox(u" Unrecoverable Error", text.c_str(), kFatalErrorSeconds, &timer)))
    return;
  if (gST->con_out) gST->con_out->OutputString(gST->con_out, text.c_str());
}

TopPage ChooseTopPage(const Guid& form_set) {
  if (IsBuildTimeFormSet(form_set)) return TopPage::AsDeclared;
  // These two are reached from the pages that need them.
  const bool special =
      form_set == efi::kDriverHealthFormSetGuid || form_set == efi::kUserCredentialFormSetGuid;
  if (!gSendFormRequest) return special ? TopPage::Unlisted : TopPage::UnderDefaultParent;
  const bool wanted = gSendFormRequest->form_set ? gSendFormRequest->form_set == form_set : !special;
  return wanted ? TopPage::Offered : TopPage::Unlisted;
}

}  // namespace

FormSetEntry* FindFormSetEntry(HiiHandle handle) {
  const auto found = std::ranges::find(gFormSets, handle, &FormSetEntry::hii_handle);
  return found == gFormSets.end() ? nullptr : &*found;
}

void ParseFormSetEntry(FormSetEntry& entry, bool reuse_removed_pages, std::optional<PageNumber> parent) {
  const Guid guid = entry.form_set.As<efi::IfrFormSet>().guid;
  const Result<PageNumber> top_page = ParseFormSet({
      .form_set = entry.form_set,
      .hii_handle = entry.hii_handle,
      .top_page = ChooseTopPage(guid),
      .default_parent = parent.value_or(gDefaultParentPage),
      .reuse_removed_pages = reuse_removed_pages,
      .text = [handle = entry.hii_handle](StringId id) { return HiiGetString(handle, id); },
      .report_limit = ShowFatalParseError,
  });
  entry.parsed = true;
  entry.top_page = top_page.value_or(kRootPage);
  entry.counted = entry.top_page != kRootPage && !entry.build_time &&
                  (gSendFormRequest || guid != efi::kDriverHealthFormSetGuid);
  if (top_page) {
    CreateRefreshEvents(entry.hii_handle);
  } else if (top_page.status() != Status::Aborted) {
    Log("Forms: form set %g is left out: %r", guid, top_page.status());
  }
}

void CreateRefreshEvents(HiiHandle handle) {
  ForEachControl([&](const ControlRecord& control) {
    if (control.hii_handle != handle || !control.flags.Has(ControlFlag::RefreshGroup)) return;
    const Status status = CreateRefreshEvent(control);
    if (IsError(status)) Log("Forms: question %x will not be refreshed: %r", control.question_id, status);
  });
}

void StoreDynamicPageCount() {
  const auto count = static_cast<uint64_t>(std::ranges::count(gFormSets, true, &FormSetEntry::counted));
  const Status status = WriteVariable(kDynamicPageCountVariable, kVolatileBootOnly, BytesOf(count));
  if (IsError(status)) Log("Forms: DynamicPageCount was not stored: %r", status);
  if (GetVariableRecord(var::kDynamicPageCount)) RefreshCachedVariable(var::kDynamicPageCount);
}

}  // namespace foyer
