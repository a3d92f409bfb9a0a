// The popup in which the user sets the real-time clock, opened from the clocks of the page headers. It
// follows the clock until a field is edited; "Save" writes the edited date and time with SetTime. It is an
// ordinary popup over the page, with no modal loop. The fields it edits are gEditedDate's
// (frontend/binding/item_rows.h).
#pragma once

#include <memory>

#include "frontend/nodes/gui_node.h"

namespace foyer {

// From the opening until the first edit of a field.
inline bool gDateTimeLive = false;

void OpenDateTimePopup();
void BuildDateTimePopup();

}  // namespace foyer
