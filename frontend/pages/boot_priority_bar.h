// The boot-priority bar: the boot options of BootOrder, dragged into a new order and stored when its back
// button's question is answered with Ok.
#pragma once

#include <cstdint>

#include "frontend/nodes/gui_node.h"
#include "platform/uefi/types.h"

namespace foyer {

namespace element {
inline constexpr uint32_t kBootBar = 65536;
inline constexpr uint32_t kBootBarBackground = 65537;
inline constexpr uint32_t kBootBarBack = 65538;
inline constexpr uint32_t kBootBarTitle = 65539;
inline constexpr uint32_t kBootBarSide = 65540;
inline constexpr uint32_t kBootBarSideItem = 65541;
inline constexpr uint32_t kBootBarOptions = 65542;
// An entry's element gives it the icon of its device class.
inline constexpr uint32_t kDiskEntry = 65543;
inline constexpr uint32_t kUsbEntry = 65544;
inline constexpr uint32_t kOpticalEntry = 65546;
inline constexpr uint32_t kFloppyEntry = 65547;
}  // namespace element

// The most entries that the bar shows; the options beyond them keep their places in the order.
inline constexpr size_t kMaxBarEntries = 10;

enum class BootDeviceClass : uint16_t { Floppy = 1, Disk = 2, Optical = 3, Usb = 5 };
// By the option's device path; a disk for every device that is none of the others, or for no option.
BootDeviceClass GetBootDeviceClass(uint16_t option);

// Builds gBootPriorityBarRoot afresh; called at every start of setup, before its widgets.
void BuildBootPriorityBar();
// One entry for each option of the boot order that is neither hidden nor gone, in that order. NotFound
// without a boot order.
Status FillBootPriorityBar();
// Fills the bar from the boot order as it stands, dropping an order dragged before and never stored, and
// shows it.
void ShowBootPriorityBar();

}  // namespace foyer
