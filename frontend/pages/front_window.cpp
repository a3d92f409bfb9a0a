#include "frontend/pages/front_window.h"

#include <algorithm>
#include <string>

#include "engine/graphics_screen.h"
#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/pages/boot_priority_bar.h"
#include "frontend/pages/front_window_style.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "platform/uefi/log.h"
#include "post_boot/boot/boot_menu.h"
#include "post_boot/boot/launch.h"
#include "post_boot/boot/menu_items.h"
#include "post_boot/upcalls.h"
#include "strings/front_window.h"
#include "toolkit/containers/flow/reorderable_list.h"

namespace foyer {
namespace {

using enum WidgetType;

// The tiles' list, and the panel's list of boot menu items.
enum class Role : uint32_t { Tiles, PanelItems };
[[maybe_unused]] void RoleBlock(Role) {}

constexpr char16_t kShellFilePath[] = u"shell.efi";

void OnFrontSetupTile(GuiNodeDescriptor&, const BoundValue&) { StartSetupPages(); }
void OnFrontExitTile(GuiNodeDescriptor&, const BoundValue&) { LeaveSetup(); }
void OnFrontShellTile(GuiNodeDescriptor&, const BoundValue&) { LaunchBuiltInShell(); }
void OnFrontBootTile(GuiNodeDescriptor&, const BoundValue&) { ShowBootPriorityBar(); }
void OnFrontBbsTile(GuiNodeDescriptor&, const BoundValue&) {
  FillBbsMenuPanel();
  ActivatePage(CurrentRun().gFrontPanelRoot.get(), nullptr);
}
void OnBbsMenuBack(GuiNodeDescriptor&, const BoundValue&) {
  ShowConfirmPopup(kSaveAndExitText, ConfirmAction::ToFrontPage);
}

void OnTileOrder(GuiNodeDescriptor& tiles, const BoundValue& argument) {
  const BoundValue::IdList* reported = argument.ids();
  const BoundValue::IdList* shown = tiles.display.ids();
  if (!reported || !shown) return;
  // Whatever the list reports, every tile keeps exactly one place.
  const std::vector<uint16_t> order = MergeShownOrder(*shown, *reported);
  tiles.display = BoundValue::Ids(order);
  gFpLayoutOrder = order;
}

// A tile: its text, and what Enter or a click on it does.
GuiNodeTemplate TileRow(FrontElement id, StringId token, RowHandler handler) {
  return {.parent = Role::Tiles,
          .widget = OptionRowButton,
          .element = id,
          .kind = ElementKind::ActionButton,
          .token = token,
          .handler = handler,
          .value_type = ValueType::Text};
}

// The front page's table, by row index; the tiles are rows 5 to 9, as FPLayoutOrder names them.
std::vector<GuiNodeTemplate> FrontPageTable() {
  return {
      {.widget = PageContainer, .element = FrontElement::Page},
      {.widget = TwoLayerButton, .element = FrontElement::Background},
      {.role = Role::Tiles,
       .widget = ReorderableList,
       .element = FrontElement::Tiles,
       .kind = ElementKind::TileOrder,
       .handler = OnTileOrder,
       .value_type = ValueType::IdList},
      {.widget = ValueText,
       .element = FrontElement::Notice,
       .kind = ElementKind::StaticText,
       .token = str::kFrontNotice,
       .value_type = ValueType::Text},
      {.widget = ValueText,
       .element = FrontElement::Title,
       .kind = ElementKind::StaticText,
       .token = str::kFrontTitle,
       .value_type = ValueType::Text},
      TileRow(FrontElement::SetupTile, str::kSetupTile, OnFrontSetupTile),
      TileRow(FrontElement::ExitTile, str::kExitTile, OnFrontExitTile),
      TileRow(FrontElement::ShellTile, str::kShellTile, OnFrontShellTile),
      TileRow(FrontElement::BootBarTile, str::kBootBarTile, OnFrontBootTile),
      TileRow(FrontElement::BbsMenuTile, str::kBbsMenuTile, OnFrontBbsTile),
  };
}

std::vector<GuiNodeTemplate> PanelTable() {
  return {
      {.widget = PageContainer, .element = BbsMenuElement::Panel, .kind = ElementKind::FrontPageReturn},
      {.widget = TwoLayerButton, .element = BbsMenuElement::Background},
      {.widget = OptionRowButton,
       .element = BbsMenuElement::Back,
       .kind = ElementKind::ActionButton,
       .handler = OnBbsMenuBack},
      {.widget = ValueText,
       .element = BbsMenuElement::Title,
       .kind = ElementKind::StaticText,
       .token = str::kBbsMenuTitle,
       .value_type = ValueType::Text},
      {.role = Role::PanelItems, .widget = VerticalList, .element = BbsMenuElement::Items},
  };
}

// The names of the panel's lines, one string for each line, kept from one filling to the next.
std::vector<StringId> gBbsItemNames;

}  // namespace

void GiveMissingWidgets(GuiNode& node) {
  if (!node.view.get()) return;
  CreateNodeWidgets(node);
  BindNodeWidgets(node, BindMode::Bind);
}

void DestroyNodeTree(std::unique_ptr<GuiNode>& tree) {
  if (!tree) return;
  ReleaseNodeWidgets(*tree);
  if (gShownTree == tree.get()) gShownTree = nullptr;
  if (CurrentRun().gCurrentPageRoot == tree.get()) CurrentRun().gCurrentPageRoot = nullptr;
  tree.reset();
}

std::vector<uint16_t> RepairTileOrder(std::span<const uint16_t> stored) {
  std::vector<uint16_t> order;
  for (const uint16_t row : stored) {
    if (order.size() == std::size(kTileRows)) break;
    if (std::ranges::count(kTileRows, row) != 0 && std::ranges::count(order, row) == 0) order.push_back(row);
  }
  for (const uint16_t row : kTileRows) {
    if (std::ranges::count(order, row) == 0) order.push_back(row);
  }
  return order;
}

void BuildFrontPageLayout() {
  const std::vector<GuiNodeTemplate> table = FrontPageTable();
  std::vector<uint16_t> stored;
  if (const Result<Bytes> bytes = ReadVariable(kFpLayoutOrderVariable)) {
    for (size_t at = 0; at + sizeof(uint16_t) <= bytes->size(); at += sizeof(uint16_t))
      stored.push_back(static_cast<uint16_t>((*bytes)[at] | (*bytes)[at + 1] << 8));
  }
  gFpLayoutOrder = RepairTileOrder(stored);

  // The tiles hang under their list in the order in which they are to stand.
  std::vector<GuiNodeTemplate> linked(table.begin(), table.begin() + kTileRows[0]);
  for (const uint16_t row : *gFpLayoutOrder) linked.push_back(table[row]);

  SetupRun& run = CurrentRun();
  DestroyNodeTree(run.gFrontPageRoot);
  run.gFrontPageRoot = BuildNodeTree(linked, front_window::kFrontPageSheet);
  if (GuiNode* tiles = FindNodeByRole(*run.gFrontPageRoot, Role::Tiles))
    tiles->descriptor->display = BoundValue::Ids(*gFpLayoutOrder);
}

void SaveFpLayoutOrder() {
  if (!gFpLayoutOrder) return;
  const std::vector<uint16_t> order = *std::exchange(gFpLayoutOrder, std::nullopt);
  const ByteSpan bytes(reinterpret_cast<const uint8_t*>(order.data()), order.size() * sizeof(uint16_t));
  if (const Status status = WriteVariable(kFpLayoutOrderVariable, kStoredRuntime, bytes); IsError(status))
    Log("Foyer: the order of the front page was not stored: %r", status);
}

void BuildBbsMenuPanel() {
  DestroyNodeTree(CurrentRun().gFrontPanelRoot);
  CurrentRun().gFrontPanelRoot = BuildNodeTree(PanelTable(), front_window::kPanelSheet);
  BuildBootMenuList();
  FillBbsMenuPanel();
}

void FillBbsMenuPanel() {
  SetupRun& run = CurrentRun();
  if (!run.gFrontPanelRoot) return;
  GuiNode* items = FindNodeByRole(*run.gFrontPanelRoot, Role::PanelItems);
  if (!items) return;
  for (const auto& child : items->children) ReleaseNodeWidgets(*child);
  items->children.clear();
  // Each line names the item that it boots: both go by the working boot order as it stands now.
  const uint16_t count = CountBootMenuItems();
  for (uint16_t index = 0; index < count; ++index) {
    const std::u16string_view name = GetBootMenuItemName(index, ItemOrder::BootOrder);
    if (gBbsItemNames.size() <= index) gBbsItemNames.push_back(0);
    gBbsItemNames[index] = SetStringAllLanguages(gOwnHiiHandle, gBbsItemNames[index], name);
    auto line = std::make_unique<GuiNode>();
    line->descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::BootItem);
    line->descriptor->vendor.token = gBbsItemNames[index];
    line->descriptor->vendor.number = index;
    line->value_type = ValueType::Text;
    line->widget_type = OptionRowButton;
    line->element_id = BbsMenuElement::Item;
    line->wants_events = true;
    line->dirty = DirtyLevel::Contents;
    AppendChildNode(*items, std::move(line));
  }
  ApplyStyleSheet(*run.gFrontPanelRoot, front_window::kPanelSheet);
  GiveMissingWidgets(*items);
}

void LaunchBuiltInShell() {
  const std::optional<Resolution> resolution = GetGraphicsResolution();
  SaveSetupScreen();
  SuspendSetupPointer();
  Status status = BootFirmwareVolumeFile(kShellFileGuid);
  if (IsError(status)) status = BootFilePathOnAnyVolume(kShellFilePath);
  if (IsError(status)) Log("Foyer: no shell could be started: %r", status);
  FindSetupConsolesAgain();
  ResumeSetupPointer();
  if (resolution) SetGraphicsModeNearest(*resolution);
  RestoreSetupScreen();
  SetupRun& run = CurrentRun();
  if (run.gCurrentPageRoot) ActivatePage(run.gCurrentPageRoot, run.gCurrentFocus);
}

}  // namespace foyer
