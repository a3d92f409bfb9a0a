#pragma once

#include "board/pointer/report_layout.h"
#include "platform/uefi/status.h"

namespace board {

// May be called from a notification.
using ReportListener = void (*)(const PointerReport&);

// Installs the driver for USB mice and tablets, which may come and go at any time.
efi::Status InstallUsbPointerDriver(ReportListener listener);

}  // namespace board
