// The page nodes have the frame follow the engine's package changes: a page whose form set leaves is hidden
// and forgotten by the tab, the focus and the frame's memory, and at the end of the round the page on screen
// either gives way to the page that led there or gets its replicated rows again.
#include "engine/model/model.h"
#include "engine/upcalls.h"
#include "engine/values/default_caches.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/advanced_rows.h"
#include "frontend/pages/frame_parts.h"
#include "frontend/setup_state.h"
#include "toolkit/app/deferred_update.h"
#include "toolkit/views/view.h"

namespace foyer {
namespace {

// The page that leads to `page` from outside its form set: where the user goes when that form set leaves.
PageNumber NearestPageOfOtherForms(const PageRecord& page) {
  const PageRecord* at = &page;
  // A loop in the parents, which damaged forms could make, ends at the page count.
  for (size_t steps = 0; steps < gPageList.size(); ++steps) {
    const PageRecord* parent = PageOfNumber(at->parent);
    if (!parent || parent->number == FrameState().gRootPageNumber) return kNoPage;
    if (parent->hii_handle != page.hii_handle) return parent->number;
    at = parent;
  }
  return kNoPage;
}

// Brings the page on screen in step with the round's package changes, once the engine has applied them all.
void FollowAppliedPackageChanges() {
  SetupRun& run = CurrentRun();
  if (!run.gAdvancedFrameRoot || !run.gCurrentTab || run.gCurrentTab->element_id != FrameElement::TabPage)
    return;
  if (IsRemoved(*run.gCurrentTab)) {
    // Unless a new form set took the place of the page, the frame goes to the page that led there. The
    // engine would open one only at the next change of the packages, wherever the user is by then.
    gRemovedShownPage.reset();
    OpenAdvancedPage(FrameState().gRootPageNumber);
    return;
  }
  // A list of form sets, or of anything else that came or went, gets its rows again.
  PageRecord* page = GetPageRecord(run.gCurrentTab->descriptor->page);
  if (!page || !RebuildReplicatedRows(*run.gCurrentTab, *page)) return;
  if (GuiNode* rows = FindRowList(*run.gCurrentTab)) FollowRowsWithHelp(*rows);
  RefreshNodeTree(*run.gCurrentTab);
  // The rows have new widgets; the one that had the focus gets it back.
  gRowsRebuilt = true;
  FocusPageRow(*run.gCurrentTab);
}

}  // namespace

void FollowPackageChanges() {
  static CDeferredUpdateNode update(FollowAppliedPackageChanges);
  update.RequestUpdate();
}

void RemovePageNode(size_t number) {
  // Between runs there is no frame; the next run builds it for the pages that are there then.
  SetupRun* run = SetupRun::Active();
  if (!run) return;
  const auto page = static_cast<PageNumber>(number);
  const PageRecord* record = GetPageRecord(page);
  if (!record) return;
  // A tab that returns to the page returns to its own top page instead.
  if (GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                         ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                         : nullptr) {
    for (const std::unique_ptr<GuiNode>& tab : bar->children) {
      if (tab->descriptor->page != page) continue;
      const PageRecord* top = FindSetupPageById(tab->descriptor->form_id);
      tab->descriptor->page = top ? top->number : kRootPage;
    }
  }
  GuiNode* node = FindPageTabNode(page);
  if (!node) return;
  if (node == CurrentRun().gCurrentTab) {
    run->advanced_frame.gPageAfterRemoval = NearestPageOfOtherForms(*record);
    FollowPackageChanges();
  }
  // The node stays for the same page to come back to; until then nothing may show it or return to it.
  if (CView* view = node->view.get()) view->SetVisible(false);
  if (run->gPreviousTab == node) run->gPreviousTab = nullptr;
  if (FindNodeByDescriptor(FrameState().gAdvancedFocus, *node)) FrameState().gAdvancedFocus = nullptr;
  if (FindNodeByDescriptor(CurrentRun().gCurrentFocus, *node)) CurrentRun().gCurrentFocus = nullptr;
}

}  // namespace foyer
