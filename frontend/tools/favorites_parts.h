// What the files of the My Favorite page share among themselves (favorites_page.h is what the rest of Foyer
// sees): the look-up in the page's tree and the making and showing of its item nodes. The page's table, its
// building and its opening are in favorites_page.cpp, the tree map in favorites_tree_map.cpp, the list of
// favourites on the page in favorites_list.cpp, the stored list and its changes in favorites_store.cpp, and
// the Advanced frame's favourites tab and the way from a favourite to its item in favorites_tab.cpp.
#pragma once

#include <memory>

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"
#include "frontend/tools/favorites_page.h"

namespace foyer {

// ---- The page (favorites_page.cpp).

// The node of an element of the page, or none before the page is built.
GuiNode* FindInPage(FavoritesElement element_id);

// ---- The tree map (favorites_tree_map.cpp).

// A node of the tree map or of the favourites that shows `control`'s prompt and reports to `callback`.
std::unique_ptr<GuiNode> ItemNode(WidgetType widget, FavoritesElement element_id, ControlRecord& control,
                                  ElementListCallback callback);
// An entry under `list` for each top page of the main form set, which shows that page's tree.
void BuildPageList(GuiNode& list);
// Expands or collapses every item of the tree page shown, and has the button say what it does next.
void ToggleExpandAll();

// ---- The favourites on the page (favorites_list.cpp).

std::unique_ptr<GuiNode> FavoriteNode(ControlRecord& control);
// The list of favourites on the page, or none before the page is built.
GuiNode* FavoritesList();
// Makes the widgets of the list's new nodes, when the list has its own.
void ShowNewNodes(GuiNode& list);
// Takes the node out of the list, and its widget off the screen.
void HideAndUnlink(GuiNode& list, GuiNode& node);

}  // namespace foyer
