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

namespace role {
constexpr uint32_t kRoot = 40960;
constexpr uint32_t kBackdrop = 40961;
constexpr uint32_t kPanel = 40962;
constexpr uint32_t kColumn = 40963;
constexpr uint32_t kTitle = 40964;
constexpr uint32_t kSeparator = 40965;
constexpr uint32_t kList = 40967;
constexpr uint32_t kCancel = 40968;
}  // namespace role

namespace id {
constexpr uint32_t kRoot = 40969;
constexpr uint32_t kBackdrop = 40970;
constexpr uint32_t kPanel = 40971;
constexpr uint32_t kColumn = 40972;
constexpr uint32_t kTitle = 40973;
constexpr uint32_t kSeparator = 40974;
constexpr uint32_t kList = 40976;
constexpr uint32_t kCancel = 40977;
}  // namespace id

using enum WidgetType;

const GuiNodeTemplate kBootMenuTable[] = {
    popup::RootRow(FocusPageContainer, role::kRoot, id::kRoot, ElementKind::PopupRoot),
    popup::PartRow(TwoLayerButton, role::kRoot, role::kBackdrop, id::kBackdrop),
    popup::PartRow(TwoLayerButton, role::kRoot, role::kPanel, id::kPanel),
    popup::PartRow(FocusFlowPanel, role::kRoot, role::kColumn, id::kColumn),
    popup::TextRow(role::kColumn, role::kTitle, id::kTitle, str::kBootMenuTitle),
    popup::PartRow(Shape, role::kColumn, role::kSeparator, id::kSeparator),
    popup::ListRow(role::kColumn, role::kList, id::kList),
    {.handler = CloseBootMenuPopup,
     .token = str::kCancel,
     .value_type = ValueType::Text,
     .widget_type = OptionRowButton,
     .parent_role = role::kRoot,
     .role = role::kCancel,
     .element_id = id::kCancel,
     .kind = ElementKind::LabelButton},
};

constexpr auto kBootMenuSheet = ListPopupSheet(
    {id::kRoot, id::kBackdrop, id::kPanel, id::kColumn, id::kTitle, id::kSeparator, id::kList, id::kCancel});

}  // namespace

Status ShowBootMenuPopup() {
  if (CountBootMenuItems() == 0) {
    ShowMessageBoxTokens(str::kBootMenuTitle, str::kNoBootableDevice, MessageBoxType::Ok, nullptr);
    return Status::Success;
  }
  SetupRun& run = CurrentRun();
  RebuildToolPopup(run.gBootMenuPopupRoot, kBootMenuTable, kBootMenuSheet);
  GuiNode& list = ToolPopupNode(*run.gBootMenuPopupRoot, role::kList);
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
