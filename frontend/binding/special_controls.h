// The engine's special controls: questions that the board's setup data marks as actions of setup itself
// (boot an item, a file or a path; run a built-in; tell a driver; pick a legacy device; read a drive's
// security or a driver's health).
#pragma once

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"

namespace foyer {

// Carries out an engine special control; true when it was handled completely and no page is to open.
bool HandleControlActivate(ControlRecord& control, GuiNodeDescriptor& descriptor);

}  // namespace foyer
