#include "engine/values/setup_variables.h"

#include <algorithm>

#include "engine/config/config_routing.h"
#include "engine/forms/refresh_events.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/upcalls.h"
#include "engine/values/question_values.h"
#include "platform/base/panic.h"
#include "platform/uefi/variable.h"

namespace foyer {
namespace {

ValueCache gStoredValues;
ValueCache gUnchangedValues;
bool gShareStoredReads = false;
// The snapshot was taken for the default caches, and the next working values are built from it.
bool gSnapshotShared = false;

VariableName NameOf(const VariableRecord& variable) { return {variable.name.c_str(), variable.guid}; }

Bytes ReadPlainVariable(VariableRecord& variable) {
  efi::VariableAttributes attributes;
  auto value = ReadVariable(NameOf(variable), &attributes);
  if (!value) return {};
  // The firmware refuses to write a variable with other attributes than it has.
  variable.attributes = attributes.bits();
  return *std::move(value);
}

Status WritePlainVariable(const VariableRecord& variable, ByteSpan value) {
  const auto attributes = efi::VariableAttributes::FromBits(variable.attributes);
  return WriteVariable(NameOf(variable), attributes.empty() ? kStoredRuntime : attributes, value);
}

void TakeStoredVariableSnapshot() {
  gSnapshotShared = false;
  gStoredValues.Clear();
  gStoredValues.Grow(gVariableList.size());
  for (VariableIndex index = 0; index < gStoredValues.size(); ++index) ReloadCacheEntry(gStoredValues, index);
}

// The page count is kept up to date in the working values, and must outlast a snapshot that is older.
void CarryOverDynamicPageCount() {
  uint16_t count = 0;
  if (gWorkingValues.SizeOf(var::kDynamicPageCount) < sizeof(count)) return;
  if (gStoredValues.SizeOf(var::kDynamicPageCount) < sizeof(count)) return;
  gWorkingValues.Read(var::kDynamicPageCount, 0, MutableBytesOf(count));
  gStoredValues.Write(var::kDynamicPageCount, 0, BytesOf(count));
}

}  // namespace

Bytes GetSetupVariable(VariableIndex index) {
  VariableRecord* variable = GetVariableRecord(index);
  if (!variable) return {};
  if (variable->flags.Has(VariableFlag::NeverRead)) {
    Bytes value = gWorkingValues.Get(index);
    // What a question without storage holds before its driver says more: its default, else zeros.
    if (value.empty() && variable->flags.Has(VariableFlag::QuestionValue)) {
      value = gStdDefaults.Get(index);
      value.resize(variable->size);
    }
    return value;
  }
  if (IsPlainVariable(index)) return ReadPlainVariable(*variable);
  if (variable->size == 0 && !variable->flags.Has(VariableFlag::NameValue)) return {};
  return ExtractVariableConfig(*variable, 0, variable->size).value_or({});
}

Status StoreSetupVariable(VariableIndex index, ByteSpan value) {
  const VariableRecord* variable = GetVariableRecord(index);
  if (!variable || value.empty()) return Status::InvalidParameter;
  if (variable->flags.Has(VariableFlag::NeverWritten)) return Status::Success;
  const Status status =
      IsPlainVariable(index) ? WritePlainVariable(*variable, value) : RouteVariableConfig(*variable, value);
  if (!IsError(status)) gUnchangedValues.Set(index, value);
  return status;
}

Status SetSetupVariable(VariableIndex index, ByteSpan value) {
  // The caller's bytes may be the working value itself, which a driver can change while it is being routed.
  const Bytes copy = ToBytes(value);
  if (const Status status = StoreSetupVariable(index, copy); IsError(status)) return status;
  RefreshCachedVariable(index);
  if (gVariableList[index].flags.Has(VariableFlag::NeverRead)) gWorkingValues.Set(index, copy);
  return Status::Success;
}

Bytes GetCachedVariableCopy(VariableIndex index, size_t max_size) {
  Bytes value = gWorkingValues.Get(index);
  if (max_size != 0 && max_size < value.size()) value.resize(max_size);
  return value;
}

Bytes GetVariableFromCacheOrStore(VariableIndex index) {
  return gWorkingValues.SizeOf(index) ? gWorkingValues.Get(index) : GetSetupVariable(index);
}

void ReloadCacheEntry(ValueCache& cache, VariableIndex index) {
  if (const Bytes stored = GetSetupVariable(index); !stored.empty()) cache.Set(index, stored);
}

void RefreshCachedVariable(VariableIndex index) {
  if (index >= gVariableList.size()) return;
  if (!gWorkingValues.exists()) LoadVariableCache();
  ReloadCacheEntry(gWorkingValues, index);
  MarkWorkingValueUnchanged(index);
}

// What only the caches hold follows them, and is read again; the stores were read a moment ago.
void RefreshSharedSnapshot() {
  gSnapshotShared = false;
  for (VariableIndex index = 0; index < gStoredValues.size(); ++index) {
    if (gVariableList[index].flags.Has(VariableFlag::NeverRead))
      gStoredValues.Set(index, GetSetupVariable(index));
  }
}

ValueCache LoadVariablesFromStore() {
  const RefreshHold hold;
  if (gSnapshotShared && gStoredValues.size() == gVariableList.size())
    RefreshSharedSnapshot();
  else if (gStoredValues.size() != gVariableList.size() || gPostStatus <= PostStatus::EnteringSetup)
    TakeStoredVariableSnapshot();
  CarryOverDynamicPageCount();
  return gStoredValues;
}

void FreeStoredVariableSnapshot() {
  gSnapshotShared = false;
  gStoredValues.Clear();
}

void ReloadCacheEntries(ValueCache& cache) {
  if (!gShareStoredReads) {
    for (VariableIndex index = 0; index < cache.size(); ++index) ReloadCacheEntry(cache, index);
    return;
  }
  TakeStoredVariableSnapshot();
  gSnapshotShared = true;
  for (VariableIndex index = 0; index < cache.size() && index < gStoredValues.size(); ++index) {
    if (gStoredValues.SizeOf(index) != 0) cache.Set(index, gStoredValues.Get(index));
  }
}

SharedStoredReads::SharedStoredReads() { gShareStoredReads = true; }

SharedStoredReads::~SharedStoredReads() {
  gShareStoredReads = false;
  gSnapshotShared = false;
}

void MarkWorkingValuesUnchanged() { gUnchangedValues = gWorkingValues; }

void MarkWorkingValueUnchanged(VariableIndex index) {
  gUnchangedValues.Grow(gWorkingValues.size());
  gUnchangedValues.Set(index, gWorkingValues.Get(index));
}

bool IsWorkingValueChanged(VariableIndex index) {
  return gWorkingValues.Get(index) != gUnchangedValues.Get(index);
}

Bytes GetStartingValue(VariableIndex index, const ValueCache& defaults) {
  Bytes value = defaults.Get(index);
  const VariableRecord& variable = gVariableList[index];
  // Defaults end with the last question that has one, and the variable's readers expect its whole size.
  if (!value.empty() && IsPlainVariable(index) && !IsConvertedVariable(index))
    value.resize(std::max<size_t>(value.size(), variable.size));
  // A driver may have nothing to say of a store, as one with no value set yet says of its name/value
  // elements. Their questions then start empty, as they are shown, and can still be edited.
  if (value.empty() && IsForeignStore(index)) value.resize(variable.size);
  return value;
}

void StartFromDefault(VariableIndex index, const ValueCache& defaults) {
  gWorkingValues.Set(index, GetStartingValue(index, defaults));
}

void LoadVariableCache(const ValueCache* defaults) {
  Require(!gVariableList.empty(), "the setup data declares no variables");
  const RefreshHold hold;
  if (gWorkingValues.exists() && !gSnapshotShared) FreeStoredVariableSnapshot();
  gWorkingValues = LoadVariablesFromStore();
  const ValueCache none;
  for (VariableIndex index = 0; index < gWorkingValues.size(); ++index) {
    if (gWorkingValues.SizeOf(index) == 0) StartFromDefault(index, defaults ? *defaults : none);
  }
  for (const VariableIndex order : kOrderVariables) MarkDisabledOrderSlots(order);
  MarkWorkingValuesUnchanged();
}

}  // namespace foyer
