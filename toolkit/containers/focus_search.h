#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/views/view.h"

namespace foyer {

enum class FocusDirection : uint8_t { Backward, Forward };

// Left and Up lead backward, Right and Down forward; other events nowhere.
std::optional<FocusDirection> DirectionOf(ViewEvent event);

// The nearest view that can take the focus in or among the siblings of `current`. With `wrap` the search goes
// on from their other end, and may come back to `current`. Null when there is none, or no `current`.
CView* FindFocusNeighbour(const CView* current, FocusDirection direction, bool wrap);

}  // namespace foyer
