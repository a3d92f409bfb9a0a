#include "platform/firmware_version.h"

namespace foyer {

const char kFirmwareVersion[] = FOYER_VERSION;
static_assert(sizeof(kFirmwareVersion) == sizeof("0000"), "the version has four digits");

}  // namespace foyer
