#include "frontend/dialogs/popup_tree.h"

#include "toolkit/app/application.h"

namespace foyer {
namespace {

// What a table row cannot say: a list gets its entries as an option list and reports its choice and Esc.
void FinishPopupNodes(GuiNode& node) {
  if (node.descriptor && node.descriptor->kind == ElementKind::FilledList) {
    node.value_kind = ValueKind::OptionList;
    node.wants_events = true;
  }
  for (const auto& child : node.children) FinishPopupNodes(*child);
}

}  // namespace

void RebuildPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table, StyleSheet sheet) {
  if (root) ReleaseNodeWidgets(*root);
  if (gShownTree == root.get()) gShownTree = nullptr;
  root = BuildNodeTree(table, sheet);
  if (!root) return;
  // The root hears the Esc that no element took.
  root->wants_events = true;
  FinishPopupNodes(*root);
}

void SetElementText(GuiNode& tree, NodeRole role, StringId token) {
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
