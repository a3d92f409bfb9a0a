// The settings that the profile tool's text list shows: the questions of the board's own pages that the user
// can see, with their working values.
#pragma once

#include <vector>

#include "update/profile_files.h"

namespace foyer {

// In page order and form order; an unsaved change shows as it stands.
std::vector<SettingLine> ListProfileSettings();

}  // namespace foyer
