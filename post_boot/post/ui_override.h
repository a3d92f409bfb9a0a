#pragma once

#include "platform/protocols/post_ui_override.h"

namespace foyer {

// The board's replacement for the POST dialogs, freshly told about the engine's state and ready to be called;
// null when the board has none.
const PostUiOverrideProtocol* FindPostUiOverride();

}  // namespace foyer
