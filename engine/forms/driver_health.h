// The driver-health pages: one row per driver that reports health, and one per controller of the driver last
// opened.
#pragma once

#include <optional>
#include <string>

#include "engine/model/records.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/status.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The number of nodes in the controller list.
inline constexpr VariableName kControllerCountVariable{u"DrvHealthCtrlCnt",
                                                       "58279C2D-FB19-466E-B42E-CD437016DC25"_guid};

// The name and state of the `driver`-th handle that carries Driver Health.
std::optional<std::u16string> GetDriverHealthItemText(size_t driver);

// Opens a driver: lists the controllers that it reports on, and stores their number in DrvHealthCtrlCnt.
Status UpdateDriverHealthCount(size_t driver);

// The name and present state of the open driver's `item`-th controller.
std::optional<std::u16string> GetControllerHealthItemText(size_t item);

// Does what the controller's state asks for. When that is configuration, `control` becomes a link to the
// driver's form.
void ProcessDriverHealthItem(ControlRecord& control, size_t item);

// Succeeds when the device's driver reports it healthy, after a repair if it needed one.
Status RepairDriverHealth(const DevicePath& path);

}  // namespace foyer
