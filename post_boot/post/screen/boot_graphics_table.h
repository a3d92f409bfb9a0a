#pragma once

#include "platform/gfx/geometry.h"

namespace foyer {

// Publishes an area of the screen as the ACPI boot graphics resource table, from which an operating system
// can draw the logo again. Does nothing on a machine without ACPI tables.
void PublishBootLogo(const gfx::Rect& area);

}  // namespace foyer
