#pragma once

#include "platform/protocols/post_services.h"

namespace foyer {

// The POST services' progress box on the text console. It never waits. Unsupported for a box that is not
// open.
ProgressBoxFunction PostProgressMessageBoxText;

}  // namespace foyer
