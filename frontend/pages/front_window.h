// The front window: the start page whose tiles the user arranges, and the BBS menu panel that boots an item
// at once. Its names carry `Fp`, for front page, as its variable FPLayoutOrder does. The boot-priority bar,
// the third page, is in boot_priority_bar.h. SaveFpLayoutOrder is declared in frontend/setup_state.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "frontend/nodes/gui_node.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The elements of the front page: its notice and title over the tiles that the user arranges.
enum class FrontElement : uint32_t {
  Page,
  Background,
  Tiles,
  Notice,
  Title,
  SetupTile,
  ExitTile,
  ShellTile,
  BootBarTile,
  BbsMenuTile,
};
void ElementBlock(FrontElement);
// The elements of the BBS menu panel: a line for each boot menu item under its title.
enum class BbsMenuElement : uint32_t { Panel, Background, Back, Title, Items, Item };
void ElementBlock(BbsMenuElement);

// The order of the tiles, as indices of the rows of the front page's table.
inline constexpr VariableName kFpLayoutOrderVariable{u"FPLayoutOrder",
                                                     "4DB88A62-6721-47A0-9082-280B00323594"_guid};

// The rows of the tiles in the front page's table, in table order.
inline constexpr uint16_t kTileRows[] = {5, 6, 7, 8, 9};

// The tile order that the next save stores: from the build of the front page until SaveFpLayoutOrder.
inline std::optional<std::vector<uint16_t>> gFpLayoutOrder;

// The tiles in the order that a stored FPLayoutOrder asks for. Entries that name no tile, or a tile named
// before, are passed over; the tiles that it leaves out follow in table order. Always every tile once.
std::vector<uint16_t> RepairTileOrder(std::span<const uint16_t> stored);

// Build gFrontPageRoot and gFrontPanelRoot afresh; called at every start of setup, before their widgets.
void BuildFrontPageLayout();
void BuildBbsMenuPanel();

// Fills the panel with one line for each boot menu item, named and booted by the same index.
void FillBbsMenuPanel();

// The shell tile: starts the built-in shell, or a "shell.efi" of any volume, and brings setup's screen back.
void LaunchBuiltInShell();

// Gives the children that a shown node gained their widgets, bound.
void GiveMissingWidgets(GuiNode& node);

// Takes a tree apart: its widgets go, then its nodes. What the descriptors point at of the engine stays.
void DestroyNodeTree(std::unique_ptr<GuiNode>& tree);

}  // namespace foyer
