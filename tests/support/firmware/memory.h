// Pool and page memory, on the host's heap so that the sanitizers watch it.
#pragma once

#include "tests/support/firmware/firmware.h"

namespace fake {

// What the memory map lists.
inline constexpr uint64_t kMemorySize = uint64_t{8} << 30;

// Larger requests fail.
inline size_t gLargestAllocation = size_t{256} << 20;

// Answers a call with a size-and-buffer pair as the firmware does: the size needed, and the bytes if they
// fit.
Status CopyOut(ByteSpan bytes, size_t* size, void* buffer);

// Lists the pages that hold these bytes in the memory map, as allocated to boot services.
void ListAllocatedMemory(ByteSpan bytes);

void StartMemoryServices();

}  // namespace fake
