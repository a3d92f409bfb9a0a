// Starting the setup page set: the engine, the snapshot that the review compares with, the Advanced frame at
// its start page; and the two ways of leaving a form that restore the state of the entry.
#pragma once

#include <cstdint>
#include <string>

#include "engine/values/value_cache.h"
#include "frontend/vendor_variables.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The board's switch BoardItem::HideBranding (board_variables.h), which hides the logo and tells the summary
// page apart, as read when the page set started.
inline uint8_t gBoardItemFlag = 0;

// 0 or absent: the favourites are seeded with the board's defaults.
inline constexpr VariableName kFavoritesClearedVariable{u"CheckFavDelAll", kVendorVariableGuid};

// The working values as they were at the first entry of this boot; the review lists what differs from it.
inline ValueCache gValueSnapshot;
// The language at the first entry of this boot; leaving without saving goes back to it.
inline std::string gEntryLanguage;

// Starts the engine once in a run, then shows the Advanced frame at its start page. False when there is
// nothing to show: the engine did not start, or the frame has no page.
bool StartSetupPages();

// Leaving the shown form: a nested page goes back to its parent; a top page asks whether to leave setup.
// True when it asked.
bool LeaveShownForm();

// What "Exit Without Saving" puts back.
void RestoreEntryState();

}  // namespace foyer
