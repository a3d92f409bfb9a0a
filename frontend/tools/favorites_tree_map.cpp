// The tree map of the My Favorite page: for each top page of the main form set a list of its items, with the
// items of the pages that its links lead to beneath them, of which one is shown at a time, chosen by the page
// list beside it. An item that is chosen is added to the favourites; the one with the focus shows its help.
#include "frontend/tools/favorites_page.h"

#include <algorithm>

#include "engine/forms/conditions.h"
#include "engine/forms/form_tables.h"
#include "engine/forms/page_lookup.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "frontend/binding/item_rows.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/tools/favorites_parts.h"
#include "frontend/tools/tools_style.h"
#include "strings/tools.h"
#include "toolkit/app/application.h"
#include "toolkit/containers/vertical_list_container.h"

namespace foyer {
namespace {

using enum WidgetType;

// A link into one of these forms lists no items beneath it: their rows are made at run time or lead away.
constexpr uint16_t kUnexpandedForms[] = {10025, 10022, 10023, 10024, 10038, 10081, 10259, 10027, 10028};
// Links nest no deeper than this, so that forms that link to each other give a finite tree.
constexpr size_t kMaxTreeDepth = 8;

bool IsOneOf(uint16_t form, std::span<const uint16_t> forms) {
  return std::ranges::find(forms, form) != forms.end();
}

bool InMainFormSet(const PageRecord& page) { return GetFormSetGuid(page) == kMainFormSetGuid; }

// A page that some control links to, so that an entry can show the page's title as its link names it.
ControlRecord* FindLinkTo(PageNumber target) {
  for (size_t number = kRootPage + 1; number < gPageList.size(); ++number) {
    const PageRecord* page = GetPageRecord(number);
    if (!page || !page->hii_handle) continue;
    for (ControlRecord* control : page->controls) {
      if (control && control->IsLink() && control->target_page == target) return control;
    }
  }
  return nullptr;
}

// ---- The tree map.

void ShowHelp(std::u16string text) {
  GuiNode* help = FindInPage(FavoritesElement::Help);
  if (!help || !help->descriptor) return;
  if (text.empty()) text = OwnText(str::kTreeMapHints);
  help->descriptor->display = BoundValue::Text(std::move(text));
  help->Dirty(DirtyLevel::Contents);
  RefreshNodeTree(*help);
}

void OnTreeItem(GuiNodeDescriptor& item, int32_t selection) {
  ControlRecord* control = item.second_control;
  if (!control || selection == kListLeft) return;
  if (selection == kListFill) {
    ShowHelp(control->help == kNoString ? std::u16string() : HiiText(control->hii_handle, control->help));
    return;
  }
  AddFavorite(*control);
}

bool ListsInTree(const ControlRecord& control) {
  if (GetConditionCompareValue(control) == kTemplateCompareValue) return false;
  if (control.type == ControlType::None || control.type == ControlType::Text ||
      control.type == ControlType::Subtitle || control.opcode.Is(efi::IfrOp::Subtitle))
    return false;
  return control.prompt != 0 && control.prompt != kNoString;
}

// `path` holds the pages being listed, from the tree page down: a link back to one of them is not followed.
void AddTreeItems(GuiNode& parent, const PageRecord& page, std::vector<PageNumber>& path) {
  path.push_back(page.number);
  for (ControlRecord* control : page.controls) {
    if (!control || !control->hii_handle || !ListsInTree(*control)) continue;
    GuiNode& item =
        AppendChildNode(parent, ItemNode(TreeNode, FavoritesElement::TreeItem, *control, OnTreeItem));
    if (!control->IsLink()) continue;
    item.element_id = FavoritesElement::TreeLinkItem;
    const PageRecord* target =
        control->target_page != page.number ? GetPageRecord(control->target_page) : nullptr;
    if (!target || !target->hii_handle || target->form_id == 0 || target->form_id == kHiddenSetupFormId ||
        IsOneOf(target->form_id, kUnexpandedForms) || std::ranges::find(path, target->number) != path.end() ||
        path.size() >= kMaxTreeDepth)
      continue;
    AddTreeItems(item, *target, path);
  }
  path.pop_back();
}

// A link with the items of its page beneath it opens and closes.
void MarkExpandableItems(GuiNode& node) {
  for (const auto& child : node.children) {
    if (!child->children.empty()) child->style.push_back(style::Expandable(true));
    MarkExpandableItems(*child);
  }
}

// A top page: under none, or under the root form, which only links the top pages.
bool IsTopPage(const PageRecord& page) {
  if (page.parent == kRootPage) return true;
  const PageRecord* root = FindSetupPageById(kRootFormId);
  return root && page.parent == root->number;
}

bool HasTreePage(const PageRecord& page) {
  return page.hii_handle && page.form_id != kRootFormId && page.form_id != kFavoritesFormId &&
         page.form_id != kHiddenSetupFormId && IsTopPage(page) && !page.flags.Has(PageFlag::NotTopLevel);
}

// Each tree page is a list that scrolls on its own; only one is visible.
GuiNode* BuildTreePageNode(const PageRecord& page) {
  GuiNode* area = FindInPage(FavoritesElement::TreeMapArea);
  if (!area) return nullptr;
  auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::EngineItem, ElementKind::PageRowList);
  descriptor->page = page.number;
  descriptor->form_id = page.form_id;
  auto node = std::make_unique<GuiNode>();
  node->descriptor = std::move(descriptor);
  node->widget_type = VerticalList;
  node->element_id = FavoritesElement::TreePage;
  node->dirty = DirtyLevel::Contents;
  GuiNode& tree = AppendChildNode(*area, std::move(node));
  std::vector<PageNumber> path;
  AddTreeItems(tree, page, path);
  ApplyStyleSheet(tree, tools::kFavoritesSheet);
  MarkExpandableItems(tree);
  return &tree;
}

void ShowTreeNode(GuiNode& page_node) {
  if (GuiNode* area = FindInPage(FavoritesElement::TreeMapArea)) {
    for (const auto& child : area->children) {
      if (child->view) child->view->SetVisible(false);
    }
  }
  CView* view = page_node.view.get();
  if (!view) return;
  view->SetVisible(true);
  view->BringToFront();
  if (CView* first = CView::FindNextFocusable(view->GetFirstChild() ? view->GetFirstChild() : view))
    GetGuiApplication().SetFocusView(first);
}

void OnFavPageEntry(GuiNodeDescriptor& entry, const BoundValue& argument) {
  if (argument.empty()) ShowTreePage(entry.form_id);
}
}  // namespace

std::unique_ptr<GuiNode> ItemNode(WidgetType widget, FavoritesElement element_id, ControlRecord& control,
                                  ElementListCallback callback) {
  auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::ListElement);
  descriptor->vendor.token = control.prompt;
  descriptor->vendor.list_callback = std::move(callback);
  descriptor->second_control = &control;
  descriptor->page = control.page;
  auto node = std::make_unique<GuiNode>();
  node->descriptor = std::move(descriptor);
  node->value_type = ValueType::Text;
  node->widget_type = widget;
  node->element_id = element_id;
  node->wants_events = true;
  node->dirty = DirtyLevel::Contents;
  return node;
}

void BuildPageList(GuiNode& list) {
  PageNumber top = kRootPage;
  for (size_t number = kRootPage + 1; number < gPageList.size(); ++number) {
    const PageRecord* page = GetPageRecord(number);
    if (!page || !page->hii_handle || !InMainFormSet(*page)) continue;
    if (page->form_id == kRootFormId) top = page->number;
    if (page->form_id == kRootFormId || page->form_id == kHiddenSetupFormId ||
        page->form_id == kFavoritesFormId || (page->parent != kRootPage && page->parent != top) ||
        page->flags.Has(PageFlag::NotTopLevel))
      continue;
    auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::TabButton);
    descriptor->control = FindLinkTo(page->number);
    descriptor->page = page->number;
    descriptor->form_id = page->form_id;
    descriptor->vendor.event_handler = OnFavPageEntry;
    if (!descriptor->control) descriptor->display = BoundValue::Text(HiiText(page->hii_handle, page->title));
    auto entry = std::make_unique<GuiNode>();
    entry->descriptor = std::move(descriptor);
    entry->value_type = ValueType::Text;
    entry->widget_type = OptionRowButton;
    entry->element_id = FavoritesElement::PageEntry;
    entry->wants_events = true;
    AppendChildNode(list, std::move(entry));
  }
}

void ToggleExpandAll() {
  GuiNode* page = FindVisibleTreePage();
  if (page && page->view) {
    page->view->BroadcastEvent(FavoritesPage().gTreeExpanded ? ViewEvent::Collapse : ViewEvent::Expand);
    if (auto* list = WidgetCast<CVerticalListContainer>(page->widget())) list->ScrollTo(0);
  }
  FavoritesPage().gTreeExpanded = !FavoritesPage().gTreeExpanded;
  SetStringAllLanguages(gOwnHiiHandle, str::kExpandAllState,
                        OwnText(FavoritesPage().gTreeExpanded ? str::kCollapseAll : str::kExpandAll));
  GuiNode* button = FindInPage(FavoritesElement::ExpandAllButton);
  GuiNode* bar = button ? button->parent : nullptr;
  if (!bar) return;
  button->style =
      PackStyleRecords(FavoritesPage().gTreeExpanded ? tools::kCollapseAllLook : tools::kExpandAllLook, 0);
  if (CWidgetBase* widget = button->widget()) widget->ApplyProperties(button->style);
  UpdateNodeDisplayTexts(*bar);
  RefreshNodeTree(*bar);
}

void BuildFavTreePage(PageNumber number) {
  const PageRecord* page = GetPageRecord(number);
  if (!page || !HasTreePage(*page) || FindTreePageByFormId(page->form_id)) return;
  BuildTreePageNode(*page);
}

GuiNode* FindTreePageByFormId(uint16_t form_id) {
  GuiNode* area = FindInPage(FavoritesElement::TreeMapArea);
  if (!area) return nullptr;
  for (const auto& child : area->children) {
    if (child->descriptor && child->descriptor->form_id == form_id) return child.get();
  }
  return nullptr;
}

GuiNode* FindVisibleTreePage() {
  GuiNode* area = FindInPage(FavoritesElement::TreeMapArea);
  if (!area) return nullptr;
  for (const auto& child : area->children) {
    if (child->view && child->view->GetVisible()) return child.get();
  }
  return nullptr;
}

void ShowTreePage(uint16_t form_id) {
  GuiNode* page_node = FindTreePageByFormId(form_id);
  if (!page_node) {
    // A page that has no tree of its own (a nested one) shows none: the one shown stays.
    const PageRecord* page = FindSetupPageById(form_id);
    if (!page || !HasTreePage(*page)) return;
    page_node = BuildTreePageNode(*page);
    if (!page_node) return;
    if (page_node->parent && page_node->parent->view) {
      CreateNodeWidgets(*page_node);
      BindNodeWidgets(*page_node, BindMode::Bind);
      UpdateNodeDisplayTexts(*page_node);
      RefreshNodeTree(*page_node);
    }
  }
  ShowTreeNode(*page_node);
}

}  // namespace foyer
