// Hook handlers for the start and the end of a visit to setup.
#pragma once

namespace foyer {

// Makes the board's tabs top-level pages, and keeps the pages that only hold links from being offered as
// such.
void AdjustSecureBootPages();

// Counts a save, for the board to tell that settings have changed.
void IncrementUpdateCount();

// Before the reset that follows setup: clears the board's flag in the extended CMOS.
void ClearCmosFlagBeforeReset();

// Before that reset: makes the drives forget their settings over it, as over a power cycle.
void DisableSataFeatureBeforeReset();

}  // namespace foyer
