#pragma once

// What the front end needs from the layer above it, which defines these.
namespace foyer {

// From update/.

// Builds the BIOS update tool's pages and shows them; the user then works the tool through the main loop.
void StartUpdateTool();

}  // namespace foyer
