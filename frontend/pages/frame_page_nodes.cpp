// The page nodes of the frame: one under the page area for each engine page shown so far, found by its page
// or form, brought up with its rows up to date and the focus on the row that had it last, and moved between
// by the engine's opening of pages and the Back button. The help line follows the focused row.
#include <algorithm>
#include <utility>

#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/advanced_rows.h"
#include "frontend/pages/frame_parts.h"
#include "frontend/setup_state.h"
#include "platform/uefi/log.h"
#include "toolkit/app/application.h"
#include "toolkit/app/deferred_update.h"
#include "toolkit/containers/page_container.h"

namespace foyer {

using enum WidgetType;

namespace {

// None between runs, when the engine may still ask for pages.
GuiNode* PageArea() {
  const SetupRun* run = SetupRun::Active();
  GuiNode* frame = run ? run->gAdvancedFrameRoot.get() : nullptr;
  return frame ? FindNodeById(*frame, FrameElement::PageArea) : nullptr;
}

// The page node's remembered row, kept with its descriptor.
RememberedRow& RowMemoryOf(GuiNodeDescriptor& descriptor) {
  if (!descriptor.vendor.page_data) descriptor.vendor.page_data = std::make_shared<RememberedRow>();
  return *std::static_pointer_cast<RememberedRow>(descriptor.vendor.page_data);
}

bool HasKeys(const GuiNode& row, uint16_t key, uint16_t second_key) {
  const ControlRecord* control = row.descriptor ? row.descriptor->control : nullptr;
  return control && control->key == key && control->second_key == second_key;
}

// How many rows of the page's list with the same keys as `group` stand before it.
size_t SameKeysBefore(GuiNode& page_node, const GuiNodeDescriptor& group) {
  GuiNode* rows = FindRowList(page_node);
  if (!rows || !group.control) return 0;
  size_t before = 0;
  for (const std::unique_ptr<GuiNode>& row : rows->children) {
    if (row->descriptor.get() == &group) return before;
    if (HasKeys(*row, group.control->key, group.control->second_key)) ++before;
  }
  return 0;
}

// Whether `page` lies under `ancestor`, by the parents.
bool IsBelow(PageNumber page, PageNumber ancestor) {
  const PageRecord* at = PageOfNumber(page);
  // A loop in the parents, which damaged forms could make, ends at the page count.
  for (size_t steps = 0; at && steps < gPageList.size(); ++steps) {
    if (at->parent == ancestor) return true;
    if (at->parent == kRootPage) return false;
    at = PageOfNumber(at->parent);
  }
  return false;
}

void FocusFirstRow(GuiNode& page_node) {
  CView* view = page_node.view.get();
  if (!view || !view->GetFirstChild()) return;
  for (CView* child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (CView* first = FindFocusNeighbour(child, FocusDirection::Forward, false)) {
      GetGuiApplication().SetFocusView(first);
      return;
    }
  }
}

// Tab pages are page containers by their type.
CPageContainer* PageContainerOf(GuiNode* page) {
  if (!page || page->widget_type != PageContainer || !page->widget()) return nullptr;
  return static_cast<CPageContainer*>(page->widget());
}
}  // namespace

bool IsRemoved(const GuiNode& node) {
  const PageRecord* page = GetPageRecord(node.descriptor ? node.descriptor->page : kRootPage);
  return !page || !page->hii_handle || page->removed;
}

PageRecord* PageOfNumber(PageNumber page) {
  PageRecord* record = GetPageRecord(page);
  return record && record->hii_handle ? record : nullptr;
}

// Finds the page's node, building it first when it was not shown before.
GuiNode* FindOrBuildPageNode(PageNumber page) {
  if (GuiNode* node = FindPageTabNode(page)) return node;
  BuildAdvancedPageRows(page, page + 1);
  return FindPageTabNode(page);
}

// Gives the focus to the remembered row if the page's rows were rebuilt or the user is coming back up from a
// page below it, else to the first row.
void FocusPageRow(GuiNode& page_node, bool coming_back) {
  if (std::exchange(gRowsRebuilt, false) || coming_back) {
    // The row is a group: the focus goes to its first widget that takes it.
    CView* row = FindRememberedRow(page_node);
    if (CView* target = row ? CView::FindNextFocusable(row) : nullptr) {
      GetGuiApplication().SetFocusView(target);
      gFocusedView = target;
      GetDeferredUpdateList().Flush();
      target->SendEvent(ViewEvent::RevealFocus);
      return;
    }
  }
  FocusFirstRow(page_node);
}

namespace {

// A page node that was not shown yet gets its widgets, bound and filled.
void GiveMissingPageWidgets(GuiNode& page_node) {
  page_node.widgets_put_off = false;
  if (page_node.view) return;
  CreateNodeWidgets(page_node);
  BindNodeWidgets(page_node, BindMode::Bind);
  BindNodeWidgets(page_node, BindMode::Contents);
}

}  // namespace

// Puts the page node in front, with its widgets and texts up to date. `focus` becomes the current element.
void BringUpPageNode(GuiNode& page_node, const GuiNodeDescriptor* focus, bool refresh_whole_frame) {
  SetupRun& run = CurrentRun();
  const TextReadScope texts;
  const OptionReadScope options;
  run.gCurrentFocus = focus;
  gCurrentPageNumber = page_node.descriptor->page;
  UpdateNodeDisplayTexts(page_node);
  if (PageRecord* page = GetPageRecord(page_node.descriptor->page)) RebuildReplicatedRows(page_node, *page);
  if (GuiNode* rows = FindRowList(page_node)) FollowRowsWithHelp(*rows);
  gPageActivating = true;
  GiveMissingPageWidgets(page_node);
  RefreshNodeTree(refresh_whole_frame ? *run.gAdvancedFrameRoot : page_node);
  run.gPreviousTab = run.gCurrentTab;
  run.gCurrentTab = &page_node;
  if (CView* view = page_node.view.get()) {
    view->SetVisible(true);
    view->BringToFront();
  }
  FrameState().gShownPageId = page_node.descriptor->form_id;
}

GuiNode* FindPageTabNode(PageNumber page) {
  GuiNode* area = PageArea();
  if (!area) return nullptr;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id != FrameElement::TabPage || !node->descriptor || IsRemoved(*node)) continue;
    if (node->descriptor->page == page) return node.get();
  }
  return nullptr;
}

GuiNode* FindPageNodeByFormId(uint16_t form_id) {
  GuiNode* area = PageArea();
  if (!area) return nullptr;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id == FrameElement::TabPage && node->descriptor &&
        node->descriptor->form_id == form_id && !IsRemoved(*node))
      return node.get();
  }
  return nullptr;
}

CView* FindRememberedRow(GuiNode& page_node) {
  if (!page_node.descriptor) return nullptr;
  const RememberedRow& memory = RowMemoryOf(*page_node.descriptor);
  if (!memory.known) return nullptr;
  GuiNode* rows = FindRowList(page_node);
  if (!rows) return nullptr;
  // When fewer rows of those keys are left, the last of them stands in for it.
  CView* found = nullptr;
  size_t seen = 0;
  for (const std::unique_ptr<GuiNode>& row : rows->children) {
    if (!HasKeys(*row, memory.key, memory.second_key)) continue;
    found = row->view.get();
    if (seen++ == memory.same_keys_before) break;
  }
  return found;
}

// ---- Showing.

void HideAllPageViews() {
  GuiNode* area = PageArea();
  if (!area) return;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id == FrameElement::TabPage && node->view) node->view->SetVisible(false);
  }
}

void StopPageSlides() {
  for (GuiNode* page : {CurrentRun().gPreviousTab, CurrentRun().gCurrentTab}) {
    if (CPageContainer* container = PageContainerOf(page)) container->FinishTransition();
  }
}

// The page that goes fades out, and the one that comes slides in.
void StartPageSlides() {
  CPageContainer* previous = PageContainerOf(CurrentRun().gPreviousTab);
  CPageContainer* current = PageContainerOf(CurrentRun().gCurrentTab);
  if (previous && previous != current) previous->StartFadeOut();
  if (current) current->StartSlideIn();
  CGuiApplication& application = GetGuiApplication();
  if (application.IsRequested(LoopHook::Tick)) application.RunHooks(LoopHook::Tick);
}

void OpenAdvancedPage(size_t page) {
  SetupRun* run = SetupRun::Active();
  if (!run) return;
  AdvancedFrameState& frame = run->advanced_frame;
  auto number = static_cast<PageNumber>(page);
  // The root form has no page of its own here. The engine opens it in place of a page that went away with its
  // form set, and the frame shows the page that led there, or else the start page.
  if (number == frame.gRootPageNumber) {
    number = std::exchange(frame.gPageAfterRemoval, kNoPage);
    if (number == kNoPage || !PageOfNumber(number)) {
      ShowStartPage();
      return;
    }
  }
  StopPageSlides();
  GuiNode* node = FindOrBuildPageNode(number);
  if (!node) return;
  if (frame.gFavoritesOrigin) {
    if (!frame.gBackPressed)
      ++frame.gFavoritesDepth;
    else if (frame.gFavoritesDepth > 0)
      --frame.gFavoritesDepth;
    frame.gBackPressed = false;
  }
  const bool coming_back = CurrentRun().gCurrentTab && CurrentRun().gCurrentTab->descriptor &&
                           IsBelow(CurrentRun().gCurrentTab->descriptor->page, number);
  HideAllPageViews();
  RememberTabPage(number);
  BringUpPageNode(*node, node->descriptor.get(), true);
  FocusPageRow(*node, coming_back);
}

void BackButtonHandler(GuiNodeDescriptor& button, const BoundValue& argument) {
  if (!Activated(argument)) return;
  AdvancedFrameState& frame = FrameState();
  frame.gBackPressed = true;
  if (frame.gFavoritesOrigin && frame.gFavoritesDepth == 1) {
    if (const PageRecord* favorites = FindSetupPageById(kFavoritesFormId))
      OpenAdvancedPage(favorites->number);
    return;
  }
  OpenAdvancedPage(button.page);
}

namespace {

// The help line lies beside the page area, after it: a search of the whole frame would first go through the
// rows of every page built, at every focus move.
GuiNode* FindHelpLine() {
  GuiNode* const frame = CurrentRun().gAdvancedFrameRoot.get();
  if (!frame) return nullptr;
  if (GuiNode* content = FindNodeById(*frame, FrameElement::ContentArea)) {
    const auto beside = std::ranges::find(content->children, FrameElement::HelpLine,
                                          [](const auto& child) { return child->element_id; });
    if (beside != content->children.end()) return beside->get();
  }
  return FindNodeById(*frame, FrameElement::HelpLine);
}

// The pages built with the frame, other than `shown`, get their widgets when they are first brought up: the
// start page hides them at once.
void PutOffHiddenPages(const GuiNode& shown) {
  GuiNode* area = PageArea();
  if (!area) return;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node.get() != &shown && node->element_id == FrameElement::TabPage && !node->view)
      node->widgets_put_off = true;
  }
}

}  // namespace

void RowHelpCallback(GuiNodeDescriptor& row, bool left) {
  if (!row.IsEngineItem() || !row.control) return;
  std::u16string help;
  if (!left) {
    if (row.control->help != kNoString) help = HiiText(row.control->hii_handle, row.control->help);
    if (CurrentRun().gCurrentTab && CurrentRun().gCurrentTab->descriptor)
      RowMemoryOf(*CurrentRun().gCurrentTab->descriptor) = {true, row.control->key, row.control->second_key,
                                                            SameKeysBefore(*CurrentRun().gCurrentTab, row)};
  }
  GuiNode* line = FindHelpLine();
  if (!line || !line->descriptor) return;
  line->descriptor->display = BoundValue::Text(help);
  line->Dirty(DirtyLevel::Contents);
  RefreshNodeTree(*line);
}

bool ShowStartPage() {
  GuiNode* node = FindPageNodeByFormId(gStartPageId);
  uint16_t form = gStartPageId;
  if (!node) {
    // A board without the start form opens on its first tab.
    GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                       ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                       : nullptr;
    for (size_t i = 0; bar && !node && i < bar->children.size(); ++i) {
      const GuiNodeDescriptor& tab = *bar->children[i]->descriptor;
      if ((node = FindOrBuildPageNode(tab.page))) form = tab.form_id;
    }
    if (!node) return false;
    Log("Foyer: no form %u; setup opens on form %u", gStartPageId, form);
  }
  CurrentRun().gCurrentPageRoot = CurrentRun().gAdvancedFrameRoot.get();
  CurrentRun().gCurrentFocus = CurrentRun().gAdvancedFrameRoot->descriptor.get();
  CurrentRun().gCurrentTab = node;
  gCurrentPageNumber = node->descriptor->page;
  PutOffHiddenPages(*node);
  ActivatePage(CurrentRun().gAdvancedFrameRoot.get(), nullptr);
  // When the frame was shown already, the page shown in place of a start form that went away may have no
  // widgets yet.
  GiveMissingPageWidgets(*node);
  HideAllPageViews();
  FocusTabButton(form);
  if (CView* view = node->view.get()) {
    view->SetVisible(true);
    view->BringToFront();
  }
  FrameState().gShownPageId = form;
  FocusFirstRow(*node);
  FrameState().gAdvancedFocus = CurrentRun().gCurrentFocus;
  if (GuiNode* tab = FindTabButton(form)) FrameState().gAdvancedFocus = tab->descriptor.get();
  return true;
}

}  // namespace foyer
