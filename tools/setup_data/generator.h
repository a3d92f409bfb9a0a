#pragma once

#include "engine/model/setup_data.h"
#include "tools/setup_data/layout.h"

namespace foyer::setup_data {

// Runs the engine's parser over the forms packages, using the engine's current lists as scratch space, and
// applies the layout. Throws InputError.
SetupData Generate(const Layout& layout, const std::vector<Bytes>& packages);

}  // namespace foyer::setup_data
