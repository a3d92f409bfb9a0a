// The one fake firmware that host programs run on. It fills gST, gBS and gRT with plain tables, so a test
// injects a failure by replacing a member. Its devices have headers of their own beside this one.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/protocols/status_code.h"
#include "platform/uefi/services.h"

namespace fake {

using namespace foyer;

// Starts the services, the HII database, the firmware volume and the consoles. Later calls do nothing.
void PowerOn();

// All that was logged, and the progress and error codes that were reported.
inline std::string gLog;
struct StatusCode {
  efi::StatusCodeType type;
  uint32_t value;
  bool operator==(const StatusCode&) const = default;
};
inline std::vector<StatusCode> gStatusCodes;

extern const char kSourceFolder[];
extern const char kGeneratedFolder[];

// Stops the program when the file cannot be read.
Bytes ReadHostFile(const std::string& path);
// A file that the build made, by its path below the folder of generated files.
Bytes ReadGeneratedFile(const std::string& name);

}  // namespace fake
