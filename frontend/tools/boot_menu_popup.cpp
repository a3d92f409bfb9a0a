#include "frontend/tools/boot_menu_popup.h"

#include <vector>

#include "frontend/binding/boot_from_setup.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"
#include "frontend/setup_state.h"
#include "frontend/tools/tool_popup.h"
#include "platform/base/scope.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/log.h"
#include "platform/uefi/variable.h"
#include "post_boot/boot/menu_items.h"
#include "post_boot/post/post_state.h"
#include "post_boot/upcalls.h"
#include "strings/common.h"
#include "strings/tools.h"
#include "toolkit/containers/flow/focus_flow_panel.h"

namespace foyer {
namespace {

// The list holds no more.
constexpr uint16_t kMaxItems = 255;
// Names, tests and boots go by the same order, so that each line boots the device that it names.
constexpr ItemOrder kOrder = ItemOrder::BootOrder;

// The item that each line of the list shows.
std::vector<uint16_t> gListedItems;

bool IsDisabled(uint16_t item) {
  return IsBootMenuItemDisabled(item, kOrder, DisabledBy::Attribute) ||
         IsBootMenuItemDisabled(item, kOrder, DisabledBy::WorkingOrder);
}

void BootMenuListCallback(GuiNodeDescriptor& list, int32_t selection) {
  if (selection == kListFill) {
    gListedItems.clear();
    list.vendor.list_texts.clear();
    const uint16_t count = std::min(CountBootMenuItems(), kMaxItems);
    for (uint16_t item = 0; item < count; ++item) {
      if (IsDisabled(item)) continue;
      gListedItems.push_back(item);
      list.vendor.list_texts.emplace_back(GetBootMenuItemName(item, kOrder));
    }
    list.vendor.list_index = 0;
    return;
  }
  if (selection < 0 || static_cast<size_t>(selection) >= gListedItems.size()) return;
  const uint16_t item = gListedItems[static_cast<size_t>(selection)];
  const Status status = BootKeepingScreen(PointerHandOver::DropInput, [item] {
    const ScopedValue not_entering(gEnterSetup, false);
    return BootMenuItem(item, kOrder);
  });
  if (IsError(status)) Log("Foyer: boot menu item %u returned %r", item, status);
  ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
}

void CloseBootMenuPopup(GuiNodeDescriptor&, const BoundValue&) {
  ActivatePage(CurrentRun().gCurrentPageRoot, nullptr);
}

const std::vector<GuiNodeTemplate> kBootMenuTable =
    ListPopupTable({.title = str::kBootMenuTitle, .cancel = CloseBootMenuPopup});

}  // namespace

Status ShowBootMenuPopup() {
  if (CountBootMenuItems() == 0) {
    ShowMessageBoxTokens(str::kBootMenuTitle, str::kNoBootableDevice, MessageBoxType::Ok, nullptr);
    return Status::Success;
  }
  SetupRun& run = CurrentRun();
  RebuildToolPopup(run.gBootMenuPopupRoot, kBootMenuTable, kListPopupSheet);
  GuiNode& list = ToolPopupNode(*run.gBootMenuPopupRoot, ListPopupRole::List);
  list.value_kind = ValueKind::OptionList;
  list.wants_events = true;
  list.descriptor->vendor.list_callback = BootMenuListCallback;
  ActivatePage(run.gBootMenuPopupRoot.get(), nullptr);
  return Status::Success;
}

void HotKeyBootMenu() {
  const Result<Bytes> switches = ReadVariable(kBoardItemVariable);
  const auto allows = static_cast<size_t>(BoardItem::SetupBootMenu);
  if (!switches || switches->size() <= allows || (*switches)[allows] == 0) return;
  if (!CurrentRun().gKzPageRoot || gShownTree != CurrentRun().gKzPageRoot.get()) return;
  ShowBootMenuPopup();
}

}  // namespace foyer
