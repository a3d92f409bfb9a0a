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

namespace element {
inline constexpr uint32_t kFrontPage = 256;
inline constexpr uint32_t kFrontBackground = 257;
inline constexpr uint32_t kFrontTiles = 258;
inline constexpr uint32_t kFrontNotice = 259;
inline constexpr uint32_t kFrontTitle = 260;
inline constexpr uint32_t kSetupTile = 261;
inline constexpr uint32_t kExitTile = 262;
inline constexpr uint32_t kShellTile = 263;
inline constexpr uint32_t kBootBarTile = 264;
inline constexpr uint32_t kBbsMenuTile = 265;

inline constexpr uint32_t kBbsMenuPanel = 16;
inline constexpr uint32_t kBbsMenuBackground = 17;
inline constexpr uint32_t kBbsMenuBack = 18;
inline constexpr uint32_t kBbsMenuTitle = 19;
inline constexpr uint32_t kBbsMenuItems = 22;
inline constexpr uint32_t kBbsMenuItem = 23;
}  // namespace element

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
