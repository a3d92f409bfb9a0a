// The tab bar of the frame: a tab for each top-level page of the engine, named by the root form's link to
// it, which shows its page when activated and remembers the page below it that the user went to last.
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/frame_parts.h"
#include "frontend/pages/frame_style.h"
#include "frontend/setup_state.h"
#include "frontend/tools/favorites_page.h"
#include "platform/base/scope.h"
#include "toolkit/app/application.h"
#include "toolkit/app/deferred_update.h"

namespace foyer {

using enum WidgetType;

namespace {

// The root form's link to a page, whose target's title a tab shows.
ControlRecord* FindLinkTo(PageNumber target) {
  const PageRecord* root = PageOfNumber(FrameState().gRootPageNumber);
  if (!root) return nullptr;
  for (ControlRecord* control : root->controls) {
    if (control && control->IsLink() && control->target_page == target) return control;
  }
  return nullptr;
}
}  // namespace

void MarkTab(const GuiNodeDescriptor& tab) {
  GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                     ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                     : nullptr;
  GuiNode* button = bar ? FindNodeByDescriptor(&tab, *bar) : nullptr;
  if (!bar || !bar->view || !button || !button->view) return;
  bar->view->SetFocusScope(button->view.get());
  bar->view->UpdateChainHighlight();
}

void BuildAdvancedTabBar() {
  GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                     ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                     : nullptr;
  if (!bar) return;
  for (size_t number = kRootPage + 1; number < gPageList.size(); ++number) {
    const PageRecord* page = PageOfNumber(static_cast<PageNumber>(number));
    if (!page) continue;
    if (page->form_id == kRootFormId) {
      FrameState().gRootPageNumber = page->number;
      gDefaultParentPage = page->number;
      continue;
    }
    const bool top_level = page->parent == kRootPage || page->parent == FrameState().gRootPageNumber;
    if (!top_level || page->flags.Has(PageFlag::NotTopLevel) || page->form_id == kHiddenSetupFormId) continue;

    auto tab = std::make_unique<GuiNode>();
    auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::TabButton);
    descriptor->page = page->number;
    descriptor->form_id = page->form_id;
    descriptor->vendor.token = page->title;
    // The favourites tab shows the user's favourites as its rows.
    const ElementHandler handler = page->form_id == kFavoritesFormId ? OpenFavoritesTab : TabButtonHandler;
    descriptor->vendor.handler = handler;
    descriptor->vendor.event_handler = handler;
    // The tab is named by the root form's link to its page; a page that no link names shows its own title.
    descriptor->control = FindLinkTo(page->number);
    if (!descriptor->control) descriptor->display = BoundValue::Text(HiiText(page->hii_handle, page->title));
    tab->descriptor = std::move(descriptor);
    tab->value_type = ValueType::Text;
    tab->widget_type = OptionRowButton;
    tab->element_id = FrameElement::TabButton;
    tab->wants_events = true;
    tab->dirty = DirtyLevel::Contents;
    AppendChildNode(*bar, std::move(tab));
  }
  ApplyStyleSheet(*bar, frame::kSheet);
}

GuiNode* FindTabButton(uint16_t form_id) {
  GuiNode* bar = CurrentRun().gAdvancedFrameRoot
                     ? FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)
                     : nullptr;
  if (!bar) return nullptr;
  for (const std::unique_ptr<GuiNode>& tab : bar->children) {
    if (tab->descriptor && tab->descriptor->form_id == form_id) return tab.get();
  }
  return nullptr;
}

void FocusTabButton(uint16_t form_id) {
  const ScopedValue focusing(FrameState().gFocusingTab, true);
  GuiNode* tab = FindTabButton(form_id);
  if (!tab || !tab->view) return;
  GetGuiApplication().SetFocusView(tab->view.get());
  GetDeferredUpdateList().Flush();
}

void RememberTabPage(PageNumber page) {
  uint16_t top_form = kFavoritesFormId;
  if (!FrameState().gFavoritesOrigin) {
    PageNumber top = page;
    // A loop in the parents, which damaged forms could make, ends at the page count.
    for (size_t steps = 0; steps < gPageList.size(); ++steps) {
      const PageRecord* record = GetPageRecord(top);
      if (!record || record->parent == kRootPage || record->parent == FrameState().gRootPageNumber) break;
      top = record->parent;
    }
    const PageRecord* record = GetPageRecord(top);
    if (!record) return;
    top_form = record->form_id;
  }
  if (GuiNode* tab = FindTabButton(top_form)) tab->descriptor->page = page;
}

void TabButtonHandler(GuiNodeDescriptor& tab, const BoundValue& argument) {
  if (!Activated(argument)) return;
  FrameState().gFavoritesOrigin = false;
  HideAllPageViews();
  StopPageSlides();
  GuiNode* node = PageOfNumber(tab.page) ? FindOrBuildPageNode(tab.page) : nullptr;
  if (!node) return;
  const bool form_changed = node->descriptor->form_id != FrameState().gShownPageId;
  BringUpPageNode(*node, &tab, false);
  MarkTab(tab);
  FocusPageRow(*node);
  if (PageSlidesWanted() && !FrameState().gFocusingTab && form_changed) StartPageSlides();
  FrameState().gAdvancedFocus = &tab;
}

}  // namespace foyer
