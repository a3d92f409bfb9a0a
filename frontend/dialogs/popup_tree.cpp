#include "frontend/dialogs/popup_tree.h"

#include "toolkit/app/application.h"

namespace foyer {

void RebuildPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table, StyleSheet sheet) {
  if (root) ReleaseNodeWidgets(*root);
  if (gShownTree == root.get()) gShownTree = nullptr;
  root = BuildNodeTree(table, sheet);
  // The event handling calls a button's event handler when it is activated.
  const auto arm = [](const auto& self, GuiNode& node) -> void {
    if (node.descriptor && node.descriptor->kind == ElementKind::LabelButton)
      node.descriptor->vendor.event_handler = node.descriptor->vendor.handler;
    for (const auto& child : node.children) self(self, *child);
  };
  if (!root) return;
  arm(arm, *root);
  // The root hears the keys that no element used: Esc, and the hot keys.
  root->wants_events = true;
}

void SetElementText(GuiNode& tree, uint32_t role, StringId token) {
  GuiNode* node = FindNodeByRole(tree, role);
  if (!node || !node->descriptor) return;
  node->descriptor->vendor.token = token;
  node->Dirty(DirtyLevel::Texts);
}

void RunPopupLoop() {
  CGuiApplication& application = GetGuiApplication();
  // A press that opened the popup must not end as a click in it.
  application.ClearLeftButtonHeld();
  application.RunModalLoop();
}

}  // namespace foyer
