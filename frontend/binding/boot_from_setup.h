// Boots started from inside setup, which come back to it: the screen is kept across the boot, and a special
// control may name the files it boots as a list of paths.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/uefi/status.h"
#include "post_boot/upcalls.h"

namespace foyer {

// Starts a boot from setup and, when it comes back, puts the screen back in the mode and with the picture it
// had. The setup pointer is handed over as `pointer` says for the time of the boot, or left alone without it.
Status BootKeepingScreen(std::optional<PointerHandOver> pointer, const std::function<Status()>& boot);

// The paths of a list that separates them with '|', in order, to be tried until one boots. An empty list
// names none, and a '|' at its end adds no path; an empty path between two '|' stays in its place.
std::vector<std::u16string_view> SplitBootPaths(std::u16string_view list);

}  // namespace foyer
