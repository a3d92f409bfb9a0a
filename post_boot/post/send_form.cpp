#include "post_boot/post/send_form.h"

#include <span>
#include <utility>

#include "engine/forms/form_sets.h"
#include "engine/forms/package_queue.h"
#include "engine/message_box.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/setup_variables.h"
#include "platform/base/scope.h"
#include "platform/uefi/protocols/simple_text_input.h"
#include "post_boot/post/post_state.h"
#include "post_boot/post/screen/post_screen.h"
#include "post_boot/post/version_strings.h"
#include "post_boot/upcalls.h"
#include "strings/post.h"

namespace foyer {
namespace {

Status RunSetupOn(SendFormRequest forms) {
  const ScopedValue request(gSendFormRequest, std::move(forms));
  if (!gWorkingValues.exists()) {
    FreeStoredVariableSnapshot();
    LoadVariableCache();
  }

  // Timers and notifications must run while setup waits for the user.
  gBS->RaiseTpl(efi::Tpl::HighLevel);
  gBS->RestoreTpl(efi::Tpl::Application);

  UpdateBuildStrings();
  if (gST->con_in) gST->con_in->Reset(gST->con_in, false);
  gPostKeyTimer.Close();
  const ScopedValue keep_request_for_setup(gEnterSetup, gEnterSetup);
  return RunGraphicalSetup();
}

}  // namespace

Status SendForm(efi::FormBrowser2Protocol*, const HiiHandle* handles, size_t count, const Guid* form_set,
                efi::FormId, const efi::ScreenDescriptor*, efi::BrowserActionRequest* request) {
  if (gInSetup) {
    ShowNotice(OwnText(str::kSendFormUnsupportedTitle), OwnText(str::kSendFormUnsupported));
    return Status::Unsupported;
  }
  if (!handles || count == 0) return Status::InvalidParameter;

  SendFormRequest forms;
  if (form_set) forms.form_set = *form_set;
  for (const HiiHandle handle : std::span(handles, count)) {
    if (handle && ExportFormSetPackage(handle)) forms.handles.push_back(handle);
  }
  if (forms.handles.empty()) return Status::NotFound;

  InitPostScreen();
  const Status status = RunSetupOn(std::move(forms));
  if (std::exchange(gBrowserResetRequest, false) && request) *request = efi::BrowserActionRequest::Reset;
  DropPackageNotifyQueue();
  FreeStoredVariableSnapshot();
  return status;
}

}  // namespace foyer
