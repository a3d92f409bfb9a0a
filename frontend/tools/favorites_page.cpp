#include "frontend/tools/favorites_page.h"

#include <algorithm>

#include "engine/forms/conditions.h"
#include "engine/forms/form_tables.h"
#include "engine/forms/page_lookup.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/frame_style.h"
#include "frontend/pages/row_style.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "frontend/tools/search_page.h"
#include "frontend/tools/tools_style.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/log.h"
#include "strings/common.h"
#include "strings/tools.h"
#include "toolkit/app/application.h"
#include "toolkit/app/deferred_update.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/input/key_navigator.h"

namespace foyer {
FavoritesPageState& FavoritesPage() { return CurrentRun().favorites_page; }

namespace {

using enum WidgetType;

// The rows that others hang under.
enum class Role : uint32_t { PageListArea, TreeButtons, FavoritesArea, BottomBar };
[[maybe_unused]] void RoleBlock(Role) {}

// The forms whose items the tree map lists as its first pages.
constexpr uint16_t kTreeForms[] = {kRootFormId, kStartFormId};
// A link into one of these forms lists no items beneath it: their rows are made at run time or lead away.
constexpr uint16_t kUnexpandedForms[] = {10025, 10022, 10023, 10024, 10038, 10081, 10259, 10027, 10028};
// Links nest no deeper than this, so that forms that link to each other give a finite tree.
constexpr size_t kMaxTreeDepth = 8;

constexpr efi::VariableAttributes kMyFavAttributes = kStoredRuntime;
constexpr VariableName kFavoritesClearedName = kFavoritesClearedVariable;
constexpr uint8_t kFavoritesCleared = 1, kFavoritesKept = 0;

// What "MyFav" gave at the start of the boot, and whether the list changed since.
bool gFavoritesLoaded = false;
bool gStoredFavoritesComplete = true;
bool gFavoritesEdited = false;

bool IsOneOf(uint16_t form, std::span<const uint16_t> forms) {
  return std::ranges::find(forms, form) != forms.end();
}

void WriteFavoritesCleared(uint8_t value) {
  if (const Status status = WriteVariable(kFavoritesClearedName, kStoredBootOnly, BytesOf(value));
      IsError(status))
    Log("Foyer: CheckFavDelAll was not written: %r", status);
}

void NoteChange() {
  gFavoritesChanged = true;
  gFavoritesEdited = true;
}

GuiNode* FindInPage(FavoritesElement element_id) {
  return FavoritesPage().gMyFavoriteRoot ? FindNodeById(*FavoritesPage().gMyFavoriteRoot, element_id)
                                         : nullptr;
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

// ---- The node table.

template <void (*DoAction)()>
void Action(GuiNodeDescriptor&, const BoundValue& argument) {
  if (argument.empty()) DoAction();
}

void SendToVisibleTree(UiAction action) {
  GuiNode* page = FindVisibleTreePage();
  CView* view = page ? page->view.get() : nullptr;
  if (!view) return;
  CView* scope = view->GetFocusScope();
  if (!scope) scope = GetKeyNavigator().GetFocusedView();
  if (scope) scope->OnKeyAction(action);
}

void TreePageUp() { SendToVisibleTree(UiAction::PageUp); }
void TreePageDown() { SendToVisibleTree(UiAction::PageDown); }
void ToggleExpandAll();

std::vector<GuiNodeTemplate> FavoritePageRows() {
  constexpr ValueType kText = ValueType::Text;
  using enum FavoritesElement;
  constexpr RowHandler none = [](GuiNodeDescriptor&, const BoundValue&) {};
  const auto label = [&](NodeRole parent, FavoritesElement element, StringId token) {
    return GuiNodeTemplate{.parent = parent,
                           .widget = ValueText,
                           .element = element,
                           .kind = ElementKind::TokenText,
                           .token = token,
                           .value_type = kText};
  };
  const auto button = [&](NodeRole parent, FavoritesElement element, StringId token, RowHandler handler) {
    return GuiNodeTemplate{.parent = parent,
                           .widget = OptionRowButton,
                           .element = element,
                           .kind = ElementKind::ActionButton,
                           .token = token,
                           .handler = handler,
                           .value_type = token ? kText : ValueType::None};
  };
  return {
      {.widget = PageContainer, .element = Root, .kind = ElementKind::DialogKeyElement, .handler = none},
      {.widget = TwoLayerButton, .element = Backdrop},
      {.widget = TwoLayerButton, .element = Logo},
      {.widget = TwoLayerButton, .element = PageTitle},
      {.widget = TwoLayerButton, .element = TreePanel},
      {.widget = TwoLayerButton, .element = FavoritesPanel},
      label({}, TreeMapTitle, str::kTreeMapTitle),
      label({}, FavoritesTitle, str::kFavoritesTitle),
      {.role = Role::PageListArea, .widget = PageContainer, .element = PageListArea},
      {.parent = Role::PageListArea, .widget = VerticalList, .element = PageList},
      {.widget = PageContainer, .element = TreeMapArea},
      {.role = Role::TreeButtons, .widget = PageContainer, .element = TreeButtons},
      button(Role::TreeButtons, PageUpButton, 0, Action<TreePageUp>),
      button(Role::TreeButtons, PageDownButton, 0, Action<TreePageDown>),
      button(Role::TreeButtons, ExpandAllButton, 0, Action<ToggleExpandAll>),
      label(Role::TreeButtons, ExpandAllText, str::kExpandAllState),
      {.role = Role::FavoritesArea, .widget = PageContainer, .element = FavoritesArea},
      {.parent = Role::FavoritesArea, .widget = VerticalList, .element = FavoritesList},
      {.widget = PageContainer, .element = FavoritesRule},
      {.role = Role::BottomBar, .widget = PageContainer, .element = Buttons},
      button(Role::BottomBar, RecoverDefaultButton, str::kRecoverDefault, Action<RecoverDefaultFavorites>),
      button(Role::BottomBar, DeleteAllButton, str::kDeleteAll, Action<DeleteAllFavorites>),
      button(Role::BottomBar, ExitButton, str::kExitEscape, Action<ReturnToCurrentPage>),
      {.widget = TwoLayerButton, .element = HelpIcon},
      // Shows the help of the item that has the focus, or the page's hints.
      {.widget = ValueText, .element = Help, .kind = ElementKind::StaticText, .value_type = kText},
  };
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

void OnFavoriteItem(GuiNodeDescriptor& item, int32_t selection);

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

// ---- The favourites.

std::unique_ptr<GuiNode> FavoriteNode(ControlRecord& control) {
  return ItemNode(ItemButton, FavoritesElement::FavoriteItem, control, OnFavoriteItem);
}

GuiNode* FavoritesList() { return FindInPage(FavoritesElement::FavoritesList); }

void ShowNewNodes(GuiNode& list) {
  if (!list.view) return;
  gPageActivating = true;
  CreateNodeWidgets(list);
  BindNodeWidgets(list, BindMode::Bind);
  UpdateNodeDisplayTexts(list);
  RefreshNodeTree(list);
  gPageActivating = false;
}

void HideAndUnlink(GuiNode& list, GuiNode& node) {
  if (CView* view = node.view.get()) {
    view->SetVisible(false);
    if (view->GetParent()) view->GetParent()->RemoveChild(view);
  }
  RemoveChildNode(list, node);
}

void RemoveFavoriteNode(GuiNode& node) {
  GuiNode* list = node.parent;
  if (!list) return;
  const auto at =
      std::ranges::find_if(list->children, [&](const auto& child) { return child.get() == &node; });
  const bool focused = node.view && GetKeyNavigator().GetFocusedView() == node.view.get();
  // The focus goes to the favourite above, or to the new first one.
  GuiNode* next = nullptr;
  if (at != list->children.begin() && at != list->children.end())
    next = std::prev(at)->get();
  else if (at != list->children.end() && std::next(at) != list->children.end())
    next = std::next(at)->get();
  HideAndUnlink(*list, node);
  if (focused && next && next->view) GetGuiApplication().SetFocusView(next->view.get());
  if (list->view) list->view->RequestRedraw();
}

void OnFavoriteItem(GuiNodeDescriptor& item, int32_t selection) {
  const ControlRecord* control = item.second_control;
  if (!control || selection == kListFill || selection == kListLeft) return;
  if (selection == kListOpenItem) return GoToSetupItem(*control);
  // The favourite that asked goes: with the keys that is the focused one, with the pointer the one under it.
  GuiNode* node = FavoritesPage().gMyFavoriteRoot
                      ? FindNodeByDescriptor(&item, *FavoritesPage().gMyFavoriteRoot)
                      : nullptr;
  if (node && RemoveFavorite(*control)) RemoveFavoriteNode(*node);
}

void AppendFavoriteNodes(GuiNode& list) {
  for (const SetupItemRef& favorite : gFavorites) {
    if (const std::optional<ResolvedItem> item = ResolveSetupItem(favorite))
      AppendChildNode(list, FavoriteNode(*item->control));
  }
  ApplyStyleSheet(list, tools::kFavoritesSheet);
}

void ReleaseTree(std::unique_ptr<GuiNode>& root) {
  if (!root) return;
  if (gShownTree == root.get()) gShownTree = nullptr;
  ReleaseNodeWidgets(*root);
  root.reset();
}

}  // namespace

// ---- The stored list.

StoredFavorites ParseFavorites(ByteSpan stored) {
  StoredFavorites result;
  ByteReader in(stored);
  while (in.remaining() >= kSetupItemRefSize && result.items.size() < kFavoriteCapacity) {
    SetupItemRef item;
    item.key = in.U16();
    item.second_key = in.U16();
    item.form_id = in.U16();
    result.items.push_back(item);
  }
  result.complete = in.ok() && in.empty();
  return result;
}

Bytes SerializeFavorites(std::span<const SetupItemRef> items) {
  ByteWriter out;
  for (const SetupItemRef& item : items) out.U16(item.key).U16(item.second_key).U16(item.form_id);
  return out.Take();
}

std::optional<ResolvedItem> ResolveSetupItem(const SetupItemRef& item) {
  PageRecord* page = FindSetupPageById(item.form_id);
  if (!page) return std::nullopt;
  for (ControlRecord* control : page->controls) {
    if (!control || control->key != item.key || control->second_key != item.second_key) continue;
    if (!control->hii_handle || GetConditionCompareValue(*control) == kTemplateCompareValue)
      return std::nullopt;
    return ResolvedItem{control, page};
  }
  return std::nullopt;
}

std::optional<SetupItemRef> SetupItemOf(const ControlRecord& control) {
  const PageRecord* page = GetPageRecord(control.page);
  if (!page) return std::nullopt;
  return SetupItemRef{control.key, control.second_key, page->form_id};
}

void LoadFavorites() {
  if (!gFavoritesLoaded) {
    gFavoritesLoaded = true;
    if (const Result<Bytes> stored = ReadVariable(kMyFavVariable)) {
      StoredFavorites parsed = ParseFavorites(*stored);
      gStoredFavoritesComplete = parsed.complete;
      if (!parsed.complete)
        Log("Foyer: MyFav holds %u bytes, more than %u whole favourites; it is kept as it is until the list "
            "is edited",
            static_cast<uint32_t>(stored->size()), static_cast<uint32_t>(parsed.items.size()));
      gFavorites = std::move(parsed.items);
    }
  }
  BuildMyFavoritePage();
  for (const uint16_t form : kTreeForms) {
    if (const PageRecord* page = FindSetupPageById(form)) BuildFavTreePage(page->number);
  }
  BuildFavoriteList();
  gFavoritesChanged = true;
}

void SaveFavourites() {
  if (!gStoredFavoritesComplete && !gFavoritesEdited) return;
  const Bytes stored = SerializeFavorites(gFavorites);
  if (const Status status = WriteVariable(kMyFavVariable, kMyFavAttributes, stored); IsError(status)) {
    Log("Foyer: MyFav was not written: %r", status);
    return;
  }
  gStoredFavoritesComplete = true;
}

// ---- Changing the list.

bool AddFavorite(ControlRecord& control) {
  const std::optional<SetupItemRef> item = SetupItemOf(control);
  if (!item || std::ranges::find(gFavorites, *item) != gFavorites.end()) return false;
  if (gFavorites.size() >= kFavoriteCapacity) {
    Log("Foyer: the favourites are full at %u", static_cast<uint32_t>(kFavoriteCapacity));
    return false;
  }
  gFavorites.push_back(*item);
  NoteChange();
  if (GuiNode* list = FavoritesList()) {
    AppendChildNode(*list, FavoriteNode(control));
    ApplyStyleSheet(*list, tools::kFavoritesSheet);
    ShowNewNodes(*list);
    if (auto* widget = WidgetCast<CVerticalListContainer>(list->widget())) widget->ShowLastRow();
  }
  WriteFavoritesCleared(kFavoritesKept);
  return true;
}

bool RemoveFavorite(const ControlRecord& control) {
  const std::optional<SetupItemRef> item = SetupItemOf(control);
  if (!item) return false;
  const auto found = std::ranges::find(gFavorites, *item);
  if (found == gFavorites.end()) return false;
  gFavorites.erase(found);
  NoteChange();
  return true;
}

void DeleteAllFavorites() {
  WriteFavoritesCleared(kFavoritesCleared);
  // Records that no node shows (their control is gone) go as well: the list is to be empty.
  if (!gFavorites.empty()) NoteChange();
  gFavorites.clear();
  GuiNode* list = FavoritesList();
  if (!list) return;
  while (!list->children.empty()) HideAndUnlink(*list, *list->children.back());
  if (list->view) list->view->RequestRedraw();
}

void RecoverDefaultFavorites() {
  DeleteAllFavorites();
  SeedDefaultFavorites(true);
  RebuildFavoriteList();
  NoteChange();
  WriteFavoritesCleared(kFavoritesKept);
  if (GuiNode* list = FavoritesList();
      list && list->view && !list->children.empty() && list->children[0]->view)
    GetGuiApplication().SetFocusView(list->children[0]->view.get());
}

// ---- Building.

void BuildMyFavoritePage() {
  ReleaseTree(FavoritesPage().gMyFavoriteRoot);
  std::vector<GuiNodeTemplate> rows = FavoritePageRows();
  FavoritesPage().gMyFavoriteRoot = BuildNodeTree(rows, tools::kFavoritesSheet);
  if (!FavoritesPage().gMyFavoriteRoot) return;
  HandleOwnEvents(*FavoritesPage().gMyFavoriteRoot);
  FavoritesPage().gTreeExpanded = false;
  if (GuiNode* help = FindInPage(FavoritesElement::Help))
    help->descriptor->display = BoundValue::Text(OwnText(str::kTreeMapHints));
  SetStringAllLanguages(gOwnHiiHandle, str::kExpandAllState, OwnText(str::kExpandAll));
  if (GuiNode* list = FindInPage(FavoritesElement::PageList)) {
    BuildPageList(*list);
    ApplyStyleSheet(*list, tools::kFavoritesSheet);
  }
}

void BuildFavTreePage(PageNumber number) {
  const PageRecord* page = GetPageRecord(number);
  if (!page || !HasTreePage(*page) || FindTreePageByFormId(page->form_id)) return;
  BuildTreePageNode(*page);
}

void BuildFavoriteList() {
  if (GuiNode* list = FavoritesList()) AppendFavoriteNodes(*list);
}

void RebuildFavoriteList() {
  GuiNode* list = FavoritesList();
  if (!list) return;
  while (!list->children.empty()) HideAndUnlink(*list, *list->children.back());
  AppendFavoriteNodes(*list);
  ShowNewNodes(*list);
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

// ---- Opening.

void HotKeyMyFavorite() {
  if (!CurrentRun().gAdvancedFrameRoot || gShownTree != CurrentRun().gAdvancedFrameRoot.get() ||
      !FavoritesPage().gMyFavoriteRoot)
    return;
  UpdateNodeDisplayTexts(*FavoritesPage().gMyFavoriteRoot);
  ActivatePage(FavoritesPage().gMyFavoriteRoot.get(), nullptr);
  ShowTreePage(kStartFormId);
}

void GoToSetupItem(const ControlRecord& control) {
  ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
  PageNumber top = control.page;
  // A loop in the parents, which damaged forms could make, ends at the page count.
  for (size_t steps = 0; steps < gPageList.size(); ++steps) {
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
    const ControlRecord* shown = row->descriptor ? row->descriptor->control : nullptr;
    if (!shown || shown->page != control.page || shown->key != control.key ||
        shown->second_key != control.second_key)
      continue;
    for (const auto& element : row->children) {
      const bool is_value = element->element_id == RowElement::LinkRow ||
                            (element->descriptor && element->descriptor->kind == ElementKind::RowValue);
      CView* view = element->view.get();
      if (!is_value || !view) continue;
      GetGuiApplication().SetFocusView(view);
      gFocusedView = view;
      GetDeferredUpdateList().Flush();
      view->PostEventToAncestors(ViewEvent::RevealFocus);
      return;
    }
  }
}

// ---- The favourites tab.

void BuildFavoriteRows(GuiNode& rows) {
  for (const SetupItemRef& favorite : gFavorites) {
    if (const std::optional<ResolvedItem> item = ResolveSetupItem(favorite))
      AddControlRow(rows, *item->control, *item->page);
  }
  ApplyStyleSheet(rows, row::kSheet);
}

void OpenFavoritesTab(GuiNodeDescriptor& tab, const BoundValue& argument) {
  if (!argument.empty()) return;
  GuiNode* page_node = FindPageNodeByFormId(tab.form_id);
  if (!page_node) return TabButtonHandler(tab, argument);
  FrameState().gFavoritesOrigin = true;
  PageNumber page = tab.page;
  if (std::exchange(gFavoritesChanged, false)) {
    FrameState().gFavoritesDepth = 0;
    GuiNode* old_rows = FindRowList(*page_node);
    const PageRecord* record = GetPageRecord(page_node->descriptor->page);
    if (!record || record->form_id != tab.form_id || !GetPageIdRecord(*record)) return;
    if (old_rows) {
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
  const uint16_t shown = FrameState().gShownPageId;
  OpenAdvancedPage(page);
  FrameState().gFavoritesDepth = depth;
  FrameState().gAdvancedFocus = &tab;
  if (PageSlidesWanted() && tab.form_id != shown) StartPageSlides();
}

}  // namespace foyer
