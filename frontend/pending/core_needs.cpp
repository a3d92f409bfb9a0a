// What the node tree and its binding call of the dialogs and of the Advanced frame, until those are linked.
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/pages/advanced_frame.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

}  // namespace

void ShowConfirmPopup(const MessageTextRecord&, ConfirmAction) { Missing(__func__); }
bool RunExitMenuItem(uint64_t) {
  Missing(__func__);
  return false;
}
void BindOptionPopupList(GuiNode&, const GuiNodeDescriptor&) { Missing(__func__); }
void EndDialog(bool) { Missing(__func__); }
GuiNode* FindPageTabNode(PageNumber) {
  Missing(__func__);
  return nullptr;
}
void MonitorPanelTick(GuiNodeDescriptor&) { Missing(__func__); }

}  // namespace foyer
