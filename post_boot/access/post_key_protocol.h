#pragma once

namespace foyer {

// Offers `PostKeyProtocol` on a new handle.
void InstallPostKeyProtocol();

}  // namespace foyer
