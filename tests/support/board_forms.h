#pragma once

namespace fake {

// Runs the reference board's own forms driver on the fake firmware, and gives Foyer's file the setup data
// that was made from those forms.
void InstallBoardForms();

}  // namespace fake
