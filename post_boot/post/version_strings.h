#pragma once

namespace foyer {

// Fills the firmware's version into Foyer's version line, in every language.
void UpdateVersionStrings();

// That, and the year of the build into the title line.
void UpdateBuildStrings();

}  // namespace foyer
