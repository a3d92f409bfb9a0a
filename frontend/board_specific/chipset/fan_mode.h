// The chipset's fan mode bits, which pick how a chassis fan is driven: by its first preset or its second.
#pragma once

#include <cstddef>

namespace foyer {

// Sets the mode of fan `fan` (0 the processor's, 1 and 2 the chassis fans). Does nothing for a fan without a
// mode bit, or on a board of an unknown platform type, which has none.
void SetFanModeBit(size_t fan, bool second_preset);

}  // namespace foyer
