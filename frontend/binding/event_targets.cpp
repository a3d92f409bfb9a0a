#include "frontend/binding/event_targets.h"

#include "frontend/binding/page_refresh.h"
#include "frontend/setup_state.h"

namespace foyer {

GuiNodeDescriptor* DescriptorOf(CallbackContext* context) { return static_cast<GuiNodeDescriptor*>(context); }

GuiNode* CurrentTab() {
  SetupRun& run = CurrentRun();
  if (run.gCurrentTab) return run.gCurrentTab;
  return run.gCurrentPageRoot ? run.gCurrentPageRoot : gShownTree;
}

GuiNode* NodeOf(const GuiNodeDescriptor& descriptor) {
  for (GuiNode* tree : {CurrentTab(), gShownTree}) {
    if (tree) {
      if (GuiNode* node = FindNodeByDescriptor(&descriptor, *tree)) return node;
    }
  }
  return nullptr;
}

void MarkForTextRefresh(const GuiNodeDescriptor& descriptor) {
  if (GuiNode* node = NodeOf(descriptor)) node->Dirty(DirtyLevel::Texts);
}

void RefreshCurrentTab() {
  if (GuiNode* tab = CurrentTab()) RefreshNodeTreeAndTexts(*tab);
}

void RefreshShownTree() {
  if (gShownTree) RefreshNodeTreeAndTexts(*gShownTree);
}

void BackToCurrentPage() {
  SetupRun& run = CurrentRun();
  if (run.gCurrentPageRoot) ActivatePage(run.gCurrentPageRoot, run.gCurrentFocus);
}

void CallHandler(const ElementHandler& handler, GuiNodeDescriptor& descriptor, const BoundValue& value) {
  if (handler) handler(descriptor, value);
}

}  // namespace foyer
