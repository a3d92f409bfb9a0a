// Saving, discarding and loading defaults, for the whole of setup.
#pragma once

#include "engine/values/value_cache.h"
#include "platform/uefi/guid.h"
#include "platform/uefi/status.h"

namespace foyer {

// Other drivers may watch for these with a protocol notification.
inline constexpr Guid kBeforeSaveGuid = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr Guid kChangesSavedGuid = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
inline constexpr Guid kBootOrderChangedGuid = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
inline constexpr Guid kChangesDiscardedGuid = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr Guid kDefaultsLoadedGuid = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

// Writes the working values to storage; those of form sets that the setup data does not know, only when
// changed. Aborted, with nothing written, when a no-submit check holds. When a value cannot be stored the
// others still are, and the first such error is the result. The user has been told of either.
Status SaveSetupChanges();

// Makes the stored values the working values again, goes back to the language that setup started with, and
// calls off a pending reset.
void DiscardChanges();

// Copies each question's default into the working values, unless its driver provides it. The language, the
// passwords and the engine's own bookkeeping stay. A reset is then pending.
void LoadDefaults(const ValueCache& defaults);

// The standard handler of HookLoadDefaultsKey.
inline void LoadDefaultsHookDefault(const ValueCache& defaults) { LoadDefaults(defaults); }

}  // namespace foyer
