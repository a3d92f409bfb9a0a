#pragma once

namespace foyer {

// Offers `PostKeyProtocol` on a new handle.
void InstallPostKeyProtocol();
void UninstallPostKeyProtocol();

}  // namespace foyer
