// Whole variables of the model: in storage, and among the working values. A variable that is not there is
// empty.
#pragma once

#include "engine/values/value_cache.h"
#include "platform/uefi/status.h"

namespace foyer {

// The stored value: from NVRAM, from the variable's driver, or the working value when that is the only copy.
Bytes GetSetupVariable(VariableIndex index);

// Stores a value and reads it back into the working values, which a failure leaves alone.
Status SetSetupVariable(VariableIndex index, ByteSpan value);

// Only stores it. A variable that is never written succeeds.
Status StoreSetupVariable(VariableIndex index, ByteSpan value);

// The working value; no more than `max_size` bytes of it unless that is 0.
Bytes GetCachedVariableCopy(VariableIndex index, size_t max_size = 0);

// The working value if there is one, else the stored value.
Bytes GetVariableFromCacheOrStore(VariableIndex index);

// Replaces a value by the stored one, unless there is none.
void ReloadCacheEntry(ValueCache& cache, VariableIndex index);

// The same for the working values, which are built first if need be.
void RefreshCachedVariable(VariableIndex index);

// The stored values of all variables. While setup runs they come from a snapshot, which the first call takes.
ValueCache LoadVariablesFromStore();
void FreeStoredVariableSnapshot();

// ReloadCacheEntry for every variable of `cache`.
void ReloadCacheEntries(ValueCache& cache);

// While one lives, the stored values that ReloadCacheEntries reads become the snapshot from which the next
// LoadVariableCache builds the working values, so that loading the defaults and then the working values asks
// each store once. Nothing may store a variable between the two.
class SharedStoredReads {
 public:
  SharedStoredReads();
  SharedStoredReads(const SharedStoredReads&) = delete;
  SharedStoredReads& operator=(const SharedStoredReads&) = delete;
  ~SharedStoredReads();
};

// Takes the present working values as the ones that nobody has changed yet. Loading does so itself.
void MarkWorkingValuesUnchanged();
void MarkWorkingValueUnchanged(VariableIndex index);

// Whether the working value differs from what it was when it was last loaded or stored.
bool IsWorkingValueChanged(VariableIndex index);

// What a variable that is not stored starts from: its default, or for a store of another driver that has
// neither, its size in zeros. StartFromDefault makes it the working value.
Bytes GetStartingValue(VariableIndex index, const ValueCache& defaults);
void StartFromDefault(VariableIndex index, const ValueCache& defaults);

// Builds the working values from storage, dropping every change. A variable that is not stored gets its value
// from `defaults`. In the three orders, whatever is disabled appears as the disabled marker.
void LoadVariableCache(const ValueCache* defaults = nullptr);

}  // namespace foyer
