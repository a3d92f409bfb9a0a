// The My Favorite page: a map of the setup's pages and questions beside the user's own list of favourites,
// which the Advanced frame also shows as its favourites tab. The list is kept as "MyFav".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"
#include "frontend/pages/advanced_rows.h"
#include "frontend/vendor_variables.h"
#include "platform/base/bytes.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The favourites, one SetupItemRef of 6 bytes after another, in list order.
inline constexpr VariableName kMyFavVariable{u"MyFav", kVendorVariableGuid};
inline constexpr size_t kSetupItemRefSize = 6;
// The most favourites that the list holds; more are refused, and more in "MyFav" are not shown.
inline constexpr size_t kFavoriteCapacity = 512;

// The elements of the page: the tree map on the left, the favourites on the right, the buttons below.
enum class FavoritesElement : uint32_t {
  Root,
  Backdrop,
  Logo,
  PageTitle,
  TreePanel,
  FavoritesPanel,
  TreeMapTitle,
  FavoritesTitle,
  PageListArea,
  PageList,
  PageEntry,
  TreeMapArea,
  TreePage,
  TreeItem,
  TreeLinkItem,
  TreeButtons,
  PageUpButton,
  PageDownButton,
  ExpandAllButton,
  ExpandAllText,
  FavoritesArea,
  FavoritesList,
  FavoriteItem,
  FavoritesRule,
  Buttons,
  RecoverDefaultButton,
  DeleteAllButton,
  ExitButton,
  HelpIcon,
  Help,
};
void ElementBlock(FavoritesElement);

// The page's own state in a run of setup, which holds it.
struct FavoritesPageState {
  std::unique_ptr<GuiNode> gMyFavoriteRoot;
  // Whether the tree map is expanded.
  bool gTreeExpanded = false;
};
// The page's state in the run under way.
FavoritesPageState& FavoritesPage();

// Set by every change of the list; the favourites tab builds its rows anew when it finds it set.
inline bool gFavoritesChanged = false;

// What "MyFav" holds: its whole records, and whether anything in it could not be taken.
struct StoredFavorites {
  std::vector<SetupItemRef> items;
  bool complete = true;
};
StoredFavorites ParseFavorites(ByteSpan stored);
Bytes SerializeFavorites(std::span<const SetupItemRef> items);

// The first control of the form's page in the main form set with both keys, and its page; none when the form
// or the control is gone or the control is replicated at run time.
struct ResolvedItem {
  ControlRecord* control;
  PageRecord* page;
};
std::optional<ResolvedItem> ResolveSetupItem(const SetupItemRef& item);
// The reference that names a control.
std::optional<SetupItemRef> SetupItemOf(const ControlRecord& control);

// Reads "MyFav" once a boot, then builds the page with its tree map and its list. Each run of setup builds
// the page anew.
void LoadFavorites();
// Writes the list as "MyFav". A stored list that could not be read whole is written only once it was edited.
void SaveFavourites();

// Adds the control's reference at the end of the list; false when it is there already or the list is full.
bool AddFavorite(ControlRecord& control);
// False when the control is not a favourite.
bool RemoveFavorite(const ControlRecord& control);
void DeleteAllFavorites();
void RecoverDefaultFavorites();

void BuildMyFavoritePage();
void BuildFavTreePage(PageNumber page);
void BuildFavoriteList();
// The list built again, with its widgets when it has them.
void RebuildFavoriteList();
void ShowTreePage(uint16_t form_id);
GuiNode* FindTreePageByFormId(uint16_t form_id);
GuiNode* FindVisibleTreePage();

// The favourites tab of the Advanced frame: its rows are the favourites, built anew after each change.
void OpenFavoritesTab(GuiNodeDescriptor& tab, const BoundValue& argument);
// One row for each favourite that resolves, under the row list.
void BuildFavoriteRows(GuiNode& rows);

// Opens the item's page in the Advanced frame with its row focused.
void GoToSetupItem(const ControlRecord& control);

// The page under the My Favorite or search page, as it was when that opened.
void ReturnToCurrentPage();

}  // namespace foyer
