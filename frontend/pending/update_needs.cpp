// What the update and profile tools call of the front end before it is there: each says so and does nothing.
#include "frontend/dialogs/message_box.h"
#include "frontend/nodes/gui_node.h"
#include "frontend/nodes/style_sheet.h"
#include "platform/uefi/log.h"
#include "update/tool_drives.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

}  // namespace

std::unique_ptr<GuiNode> BuildNodeTree(std::span<const GuiNodeTemplate>, std::span<const StyleRecord>) {
  Missing(__func__);
  return nullptr;
}
void CreateNodeWidgets(GuiNode&) { Missing(__func__); }
void BindNodeWidgets(GuiNode&, BindMode) { Missing(__func__); }
void RefreshNodeTree(GuiNode&) { Missing(__func__); }
void ReleaseNodeWidgets(GuiNode&) { Missing(__func__); }
void ActivatePage(GuiNode*, const GuiNodeDescriptor*) { Missing(__func__); }
GuiNode* FindNodeByRole(GuiNode&, uint32_t) {
  Missing(__func__);
  return nullptr;
}
Status ShowMessageBoxTokenTitle(StringId, std::u16string_view message, MessageBoxType, uint8_t* choice) {
  Log("Foyer: no front end for %a: %s", __func__, std::u16string(message).c_str());
  if (choice) *choice = 1;  // As if the user said No.
  return Status::NotStarted;
}
std::vector<ToolDrive> CurrentDrives() {
  Missing(__func__);
  return {};
}

}  // namespace foyer
