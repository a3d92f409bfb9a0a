// The favourites tab of the Advanced frame, whose rows are the favourites, built anew after a change of the
// list, and the way from a favourite to its item: its page opened in the frame under its tab, with its row
// focused.
#include "frontend/tools/favorites_page.h"

#include <algorithm>

#include "engine/forms/conditions.h"
#include "engine/forms/form_tables.h"
#include "engine/forms/page_lookup.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "frontend/binding/item_rows.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/row_style.h"
#include "frontend/setup_state.h"
#include "frontend/tools/favorites_parts.h"
#include "toolkit/app/application.h"
#include "toolkit/app/deferred_update.h"

namespace foyer {

using enum WidgetType;

// Returns to the page underneath first, then selects the tab that the item's page belongs to,
// opens that page and looks for the row. When the page has no row list, or no row matches, it
// stays open and no row gets the focus.
void GoToSetupItem(const ControlRecord& control) {
  ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
  PageNumber top = control.page;
  // A loop in the parents, which damaged forms could make, ends at the page count.
  for (size_t steps = 0; steps < gPageList.size(); ++steps) {
    // Climbs to the page just below the root, as that is the one with a tab. For a control on page
    // 9, whose parent is 5, whose parent is the root, top ends at 5.
    const PageRecord* page = GetPageRecord(top);
    if (!page || page->parent == kRootPage || page->parent == FrameState().gRootPageNumber) break;
    top = page->parent;
  }
  if (const PageRecord* page = GetPageRecord(top)) FocusTabButton(page->form_id);
  OpenAdvancedPage(control.page);
  GuiNode* page_node = FindPageTabNode(control.page);
  GuiNode* rows = page_node ? FindRowList(*page_node) : nullptr;
  if (!rows) return;
  for (const auto& row : rows->children) {
    // Compared by page and both keys, not by address; rows without a control are passed over.
    const ControlRecord* shown = row->descriptor ? row->descriptor->control : nullptr;
    if (!shown || shown->page != control.page || shown->key != control.key ||
        shown->second_key != control.second_key)
      continue;
    for (const auto& element : row->children) {
      // A row has several elements; the focus belongs on its link or its value, and only when that
      // has a widget.
      const bool is_value = element->element_id == RowElement::LinkRow ||
                            (element->descriptor && element->descriptor->kind == ElementKind::RowValue);
      CView* view = element->view.get();
      if (!is_value || !view) continue;
      GetGuiApplication().SetFocusView(view);
      gFocusedView = view;
      // Pending updates run before the event, so that the row is revealed in its final place.
      GetDeferredUpdateList().Flush();
      view->PostEventToAncestors(ViewEvent::RevealFocus);
      return;
    }
  }
}

// ---- The favourites tab.

void BuildFavoriteRows(GuiNode& rows) {
  // A favourite that does not resolve gets no row but stays in gFavorites, so it is still saved.
  for (const SetupItemRef& favorite : gFavorites) {
    if (const std::optional<ResolvedItem> item = ResolveSetupItem(favorite))
      AddControlRow(rows, *item->control, *item->page);
  }
  ApplyStyleSheet(rows, row::kSheet);
}

void OpenFavoritesTab(GuiNodeDescriptor& tab, const BoundValue& argument) {
  if (!argument.empty()) return;
  GuiNode* page_node = FindPageNodeByFormId(tab.form_id);
  // Without a page node of its own the tab behaves like any other tab button.
  if (!page_node) return TabButtonHandler(tab, argument);
  FrameState().gFavoritesOrigin = true;
  PageNumber page = tab.page;
  // Reading the flag also clears it, so any number of changes costs one rebuild, and opening the
  // tab again without a change keeps the rows and their depth.
  if (std::exchange(gFavoritesChanged, false)) {
    FrameState().gFavoritesDepth = 0;
    GuiNode* old_rows = FindRowList(*page_node);
    const PageRecord* record = GetPageRecord(page_node->descriptor->page);
    if (!record || record->form_id != tab.form_id || !GetPageIdRecord(*record)) return;
    if (old_rows) {
      // The widgets are released while the node that holds them still exists; RemoveChildNode
      // comes after.
      ReleaseNodeWidgets(*old_rows);
      RemoveChildNode(*page_node, *old_rows);
    }
    auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::EngineItem, ElementKind::PageRowList);
    descriptor->page = record->number;
    descriptor->form_id = record->form_id;
    auto node = std::make_unique<GuiNode>();
    node->descriptor = std::move(descriptor);
    node->widget_type = VerticalList;
    node->element_id = FrameElement::RowList;
    node->dirty = DirtyLevel::Contents;
    GuiNode& rows = AppendChildNode(*page_node, std::move(node));
    BuildFavoriteRows(rows);
    ApplyStyleSheet(rows, row::kSheet);
    // A page that has no widgets yet gets only the nodes here.
    if (page_node->view) {
      CreateNodeWidgets(rows);
      BindNodeWidgets(rows, BindMode::Bind);
      BindNodeWidgets(rows, BindMode::Contents);
      gPageActivating = true;
    }
    page = record->number;
  }
  // Opening the tab itself is no step into the favourites' pages.
  const uint8_t depth = FrameState().gFavoritesDepth;
  // Taken before OpenAdvancedPage, so that the comparison below is with the page being left:
  // pressing the tab of the page already shown starts no slide.
  const uint16_t shown = FrameState().gShownPageId;
  OpenAdvancedPage(page);
  MarkTab(tab);
  FrameState().gFavoritesDepth = depth;
  FrameState().gAdvancedFocus = &tab;
  if (PageSlidesWanted() && tab.form_id != shown) StartPageSlides();
}

}  // namespace foyer
