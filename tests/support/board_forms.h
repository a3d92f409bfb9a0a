#pragma once

namespace fake {

// Runs the reference board's own forms driver on the fake firmware.
void InstallBoardForms();

}  // namespace fake
