// What the Advanced frame and the setup run need of the node tree, the binding and the dialogs, which are
// built beside them. The tree's own bookkeeping works; everything that makes or shows widgets is only logged.
#include <algorithm>

#include "engine/model/model.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/setup_state.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

template <typename Test>
GuiNode* FindInTree(GuiNode& node, Test test) {
  if (test(node)) return &node;
  for (const std::unique_ptr<GuiNode>& child : node.children) {
    if (GuiNode* found = FindInTree(*child, test)) return found;
  }
  return nullptr;
}

}  // namespace

bool GuiNodeDescriptor::TakesPasswordText() const { return false; }

GuiNode& AppendChildNode(GuiNode& parent, std::unique_ptr<GuiNode> node) {
  node->parent = &parent;
  parent.children.push_back(std::move(node));
  return *parent.children.back();
}

std::unique_ptr<GuiNode> RemoveChildNode(GuiNode& parent, const GuiNode& node) {
  const auto found =
      std::ranges::find_if(parent.children, [&](const auto& child) { return child.get() == &node; });
  if (found == parent.children.end()) return nullptr;
  std::unique_ptr<GuiNode> taken = std::move(*found);
  parent.children.erase(found);
  taken->parent = nullptr;
  return taken;
}

GuiNode* FindNodeById(GuiNode& tree, uint32_t element_id) {
  for (const std::unique_ptr<GuiNode>& child : tree.children) {
    if (GuiNode* found =
            FindInTree(*child, [&](const GuiNode& node) { return node.element_id == element_id; }))
      return found;
  }
  return nullptr;
}

GuiNode* FindNodeByDescriptor(const GuiNodeDescriptor* descriptor, GuiNode& tree) {
  return FindInTree(tree, [&](const GuiNode& node) { return node.descriptor.get() == descriptor; });
}

GuiNode* FindNodeByRole(GuiNode& tree, uint32_t role) {
  return FindInTree(tree, [&](const GuiNode& node) { return node.role == role; });
}

void ApplyStyleSheet(GuiNode&, StyleSheet) { Missing(__func__); }
void CreateNodeWidgets(GuiNode&) { Missing(__func__); }
void BindNodeWidgets(GuiNode&, BindMode) { Missing(__func__); }
void RefreshNodeTree(GuiNode&) { Missing(__func__); }
void ActivatePage(GuiNode* tree, const GuiNodeDescriptor*) {
  gShownTree = tree;
  Missing(__func__);
}
void UpdateNodeDisplayTexts(GuiNode&) { Missing(__func__); }
void RefreshFrontWindowTexts() { Missing(__func__); }
void MapControlToWidget(GuiNode&, const ControlRecord&) { Missing(__func__); }
PageRecord* FindSetupPageById(uint16_t form_id) {
  for (size_t number = 0; number < gPageList.size(); ++number) {
    PageRecord* page = GetPageRecord(number);
    if (page && page->hii_handle && page->form_id == form_id) return page;
  }
  return nullptr;
}
void ReplicateTemplateControl(GuiNode&, ControlRecord&) { Missing(__func__); }
void RebuildReplicatedRows(GuiNode&, PageRecord&) {}
void OpenPageByNumber(PageNumber) { Missing(__func__); }

void BuildConfirmPopup() { Missing(__func__); }
void ShowConfirmPopup(const MessageTextRecord&, ConfirmAction) { Missing(__func__); }
void BuildOptionPopup() { Missing(__func__); }
void BuildProgressBox() { Missing(__func__); }
Status ShowMessageBoxText(std::u16string_view, std::u16string_view, MessageBoxType, uint8_t*) {
  Missing(__func__);
  return Status::Unsupported;
}
Status PostServicesProgress(ProgressBoxAction, const char16_t*, const char16_t*, const char16_t*, size_t,
                            void**, PostKey*) {
  Missing(__func__);
  return Status::Unsupported;
}

}  // namespace foyer
