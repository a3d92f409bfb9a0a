#pragma once

namespace foyer {

// Tells the operating system that it may ask for setup, and turns such a request into a boot-flow condition,
// once.
void ProcessOsIndications();

}  // namespace foyer
