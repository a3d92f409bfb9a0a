// The favourites on the My Favorite page: a node for each favourite that resolves, in list order, which opens
// its item in the Advanced frame or leaves the list, the focus going to its neighbour.
#include "frontend/tools/favorites_page.h"

#include <algorithm>

#include "engine/forms/page_lookup.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/tools/favorites_parts.h"
#include "frontend/tools/tools_style.h"
#include "toolkit/app/application.h"
#include "toolkit/input/key_navigator.h"

namespace foyer {
namespace {

using enum WidgetType;

void OnFavoriteItem(GuiNodeDescriptor& item, int32_t selection);

}  // namespace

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

namespace {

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

}  // namespace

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

}  // namespace foyer
