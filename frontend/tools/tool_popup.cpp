#include "frontend/tools/tool_popup.h"

#include "platform/base/panic.h"

namespace foyer {
namespace {}  // namespace

void RebuildToolPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table,
                      StyleSheet sheet) {
  if (root) ReleaseNodeWidgets(*root);
  if (gShownTree == root.get()) gShownTree = nullptr;
  root = BuildNodeTree(table, sheet);
  HandleOwnEvents(*root);
}

GuiNode& ToolPopupNode(GuiNode& root, uint32_t role) {
  GuiNode* node = FindNodeByRole(root, role);
  if (!node || !node->descriptor) Panic("Foyer: a tool popup lacks one of its elements");
  return *node;
}

}  // namespace foyer
