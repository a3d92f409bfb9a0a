// F8 on the summary page: the boot menu items in a popup, and the one chosen booted, setup coming back when
// it returns. The board allows it through SIBoardItemControl. HotKeyBootMenu is declared with the other
// hot keys (setup_hot_keys.h).
#pragma once

#include <memory>

#include "frontend/nodes/gui_node.h"
#include "platform/uefi/status.h"

namespace foyer {

// The popup, or a message when there is nothing to boot.
Status ShowBootMenuPopup();

}  // namespace foyer
