// The boot menu that F8 opens during POST.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/status.h"
#include "platform/uefi/variable.h"

namespace foyer {

// Written when the boot menu's choice boots.
inline constexpr VariableName kBbsPopupCalledVariable{u"BbsPopupCalled",
                                                      "B540A530-6978-4DA7-91CB-7207D764D262"_guid};
inline constexpr uint32_t kBbsPopupCalledValue = 0x55AA55AA;

struct BootMenuEntry {
  std::u16string name;
  uint32_t index = 0;
};

// The items in boot order, as of the last `BuildBootMenuList`.
inline std::vector<BootMenuEntry> gBootMenuList;

// Announces setup entry, which may ask for a password, then reloads the working values and lists the items.
void BuildBootMenuList();

// Shows the menu and boots the choice. On return the screen is as before, and `gEnterSetup` says whether the
// user chose setup.
void RunGraphicalBootMenu();

// Asks the user and remembers the choice; an error when the menu was left without one.
Status ShowGraphicalBootMenu();

// Boots the remembered choice, then every other enabled item.
void BootFromMenuSelection();

// Notes for other drivers that the menu was used, then does the same.
void BbsPopupCalledHook();

}  // namespace foyer
