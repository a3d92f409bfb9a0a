#pragma once

#include "platform/protocols/post_services.h"

namespace foyer {

// The instance that the entry point installs. While the graphical setup runs, it puts its own dialogs into
// this table.
extern PostServicesProtocol gPostServices;

}  // namespace foyer
