#include "post_boot/boot/boot_menu.h"

#include "engine/hooks.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/setup_variables.h"
#include "post_boot/boot/loader_console.h"
#include "post_boot/boot/menu_items.h"
#include "post_boot/post/post_state.h"
#include "post_boot/upcalls.h"
#include "strings/boot.h"

namespace foyer {
namespace {

constexpr uint16_t kItemCountWhenUnknown = 2;

size_t gSelectedItem = 0;

bool IsOffered(size_t item) { return !IsBootMenuItemDisabled(item, ItemOrder::Table, DisabledBy::Attribute); }

StringId AddItemText(size_t item) {
  if (!IsOffered(item)) return PostMenuItem::kUnusable;
  return HiiAddStringAllLanguages(gOwnHiiHandle, GetBootMenuItemName(item, ItemOrder::Table));
}

void BootIfOffered(size_t item) {
  if (IsOffered(item)) BootMenuItem(item, ItemOrder::Table);
}

}  // namespace

void BuildBootMenuList() {
  SignalSetupEnter();
  PublishCount(kBootNowCountVariable, CountBootMenuItems());
  LoadVariableCache(&gStdDefaults);
  UseFullTextScreen();

  const uint16_t count = ReadVariableAs<uint16_t>(kBootNowCountVariable).value_or(kItemCountWhenUnknown);
  gBootMenuList.clear();
  for (uint32_t item = 0; item < count; ++item)
    gBootMenuList.push_back({std::u16string(GetBootMenuItemName(item, ItemOrder::BootOrder)), item});
}

void RunGraphicalBootMenu() {
  const auto resolution = GetGraphicsResolution();
  SaveSetupScreen();
  BuildBootMenuList();
  ShowGraphicalBootMenu();

  SuspendSetupPointer(PointerHandOver::DropInput);
  HookBootMenuSelection();
  FindSetupConsolesAgain();
  ResumeSetupPointer();
  if (resolution) SetGraphicsModeNearest(*resolution);
  RestoreSetupScreen();
}

Status ShowGraphicalBootMenu() {
  std::vector<PostMenuItem> items;
  for (size_t item = 0; item < gBootMenuList.size(); ++item) items.push_back({.text = AddItemText(item)});
  items.push_back({.text = str::kEnterSetup});

  gSelectedItem = 0;
  uint16_t choice = 0;
  ActivateBlankPage();
  const Status status = ShowOptionMessageBox(gOwnHiiHandle, str::kSelectBootDevice, str::kBootMenuLegend,
                                             items.data(), static_cast<uint16_t>(items.size()), &choice);
  if (IsError(status)) return status;
  if (choice == gBootMenuList.size()) {
    gEnterSetup = true;
  } else {
    gSelectedItem = choice;
  }
  return status;
}

void BootFromMenuSelection() {
  if (gEnterSetup) return;
  BootIfOffered(gSelectedItem);
  for (size_t item = 0; item < gBootMenuList.size(); ++item) {
    if (item != gSelectedItem) BootIfOffered(item);
  }
}

void BbsPopupCalledHook() {
  WriteVariable(kBbsPopupCalledVariable, kVolatileBootOnly, BytesOf(kBbsPopupCalledValue));
  BootFromMenuSelection();
}

}  // namespace foyer
