// The choices of the one-of rows whose lists are known only at run time.
#pragma once

#include "engine/ifr/opcode.h"
#include "engine/model/records.h"

namespace foyer {

// Make a replica of an order's template the row of one slot: it offers every option or device and "Disabled",
// and is stored in that slot.
void BuildBootOrderOptions(ControlRecord& control, size_t position);
void BuildDriverOrderOptions(ControlRecord& control, size_t position);
// For the current legacy option's group.
void BuildLegacyDevOrderOptions(ControlRecord& control, size_t position);

// Makes the row that deletes a boot or a driver option offer, behind its own first choice, every option that
// can be deleted. A choice's value is the option's number.
void BuildDeletionOptions(ControlRecord& control);

// Offers every language. The control moves to Foyer's own package list, which holds the languages' names.
void BuildLanguageOptions(ControlRecord& control);

}  // namespace foyer
