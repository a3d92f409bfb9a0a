#pragma once

namespace foyer {

// Four digits, such as "1002". It has an object file to itself, so that linking an image as another version
// compiles nothing else again.
extern const char kFirmwareVersion[];

}  // namespace foyer
