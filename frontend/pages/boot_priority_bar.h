// The boot-priority bar: the boot options of BootOrder, dragged into a new order and stored when its back
// button's question is answered with Ok.
#pragma once

#include <cstdint>

#include "frontend/nodes/gui_node.h"
#include "platform/uefi/types.h"

namespace foyer {

// The elements of the bar: the options that the user drags, beside the side list. An entry's element gives it
// the icon of its device class.
enum class BootBarElement : uint32_t {
  Bar,
  Background,
  Back,
  Title,
  Side,
  SideItem,
  Options,
  DiskEntry,
  UsbEntry,
  OpticalEntry,
  FloppyEntry,
};
void ElementBlock(BootBarElement);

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
