#include "frontend/tools/tool_popup.h"

#include "frontend/dialogs/popup_tree.h"
#include "platform/base/panic.h"
#include "strings/common.h"

namespace foyer {
void RebuildToolPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table,
                      StyleSheet sheet) {
  if (root) ReleaseNodeWidgets(*root);
  if (gShownTree == root.get()) gShownTree = nullptr;
  root = BuildNodeTree(table, sheet);
  HandleOwnEvents(*root);
}

std::vector<GuiNodeTemplate> ListPopupTable(const ListPopupParts& parts) {
  using enum ListPopupElement;
  using enum WidgetType;
  return {
      {.widget = FocusPageContainer, .element = Root, .kind = parts.root_kind, .handler = parts.root_handler},
      {.widget = TwoLayerButton, .element = Backdrop},
      {.widget = TwoLayerButton, .element = Panel},
      {.role = ListPopupRole::Column, .widget = FocusFlowPanel, .element = Column},
      popup::TextRow(ListPopupRole::Column, {}, Title, parts.title),
      {.parent = ListPopupRole::Column, .widget = Shape, .element = Separator},
      {.role = ListPopupRole::List,
       .parent = ListPopupRole::Column,
       .widget = OptionList,
       .element = List,
       .kind = parts.list_kind,
       .value_type = ValueType::Choice},
      {.widget = OptionRowButton,
       .element = Cancel,
       .kind = ElementKind::ActionButton,
       .token = str::kCancel,
       .handler = parts.cancel,
       .value_type = ValueType::Text},
  };
}

GuiNode& ToolPopupNode(GuiNode& root, ListPopupRole role) {
  GuiNode* node = FindNodeByRole(root, role);
  if (!node || !node->descriptor) Panic("Foyer: a tool popup lacks one of its elements");
  return *node;
}

}  // namespace foyer
