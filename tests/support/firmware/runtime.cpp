/*
 * Simulates the firmware's runtime services in plain memory. StartRuntimeServices puts the
 * functions into gRT and then sets the starting time. The variable calls work on gVariables, the
 * clock calls share one offset from the simulated clock, and a reset is merely added to gResets.
 */
#include "tests/support/firmware/runtime.h"

#include <ctime>

#include "tests/support/firmware/events.h"
#include "tests/support/firmware/memory.h"

namespace fake {
namespace {

constexpr int kFirstTmYear = 1900;

// The calendar time at which the simulated clock read zero. GetTime adds the seconds elapsed and
// SetTime takes them off, so a time once set keeps running.
time_t clock_at_power_on;

time_t SecondsSincePowerOn() { return static_cast<time_t>(Now().ticks / Seconds(1).ticks); }

Status GetTime(efi::Time* time, void*) {
  const time_t seconds = clock_at_power_on + SecondsSincePowerOn();
  const std::tm parts = *std::gmtime(&seconds);
  *time = {uint16_t(parts.tm_year + kFirstTmYear),
           uint8_t(parts.tm_mon + 1),
           uint8_t(parts.tm_mday),
           uint8_t(parts.tm_hour),
           uint8_t(parts.tm_min),
           uint8_t(parts.tm_sec)};
  return Status::Success;
}

Status SetTime(const efi::Time* time) {
  std::tm parts{time->second, time->minute,    time->hour,
                time->day,    time->month - 1, time->year - kFirstTmYear};
  const time_t seconds = timegm(&parts);
  // timegm carries a field that is out of range into the next one: 30 February 2019 comes back as
  // 2 March, so the day no longer matches. Seconds need no test of their own, since 60 of them
  // change the minute.
  const bool normalised = parts.tm_mday != time->day || parts.tm_mon != time->month - 1 ||
                          parts.tm_hour != time->hour || parts.tm_min != time->minute;
  if (normalised) return Status::InvalidParameter;
  clock_at_power_on = seconds - SecondsSincePowerOn();
  return Status::Success;
}

Status GetVariable(const char16_t* name, const Guid* guid, uint32_t* attributes, size_t* size, void* data) {
  const auto found = gVariables.find({*guid, name});
  if (found == gVariables.end()) return Status::NotFound;
  if (attributes) *attributes = found->second.attributes;
  return CopyOut(found->second.data, size, data);
}

Status SetVariable(const char16_t* name, const Guid* guid, uint32_t attributes, size_t size,
                   const void* data) {
  if (!*name) return Status::InvalidParameter;
  if (gVariableWriteFilter)
    if (const Status status = gVariableWriteFilter(name); IsError(status)) return status;
  const VariableStore::key_type key{*guid, name};
  if (attributes && gVariables.contains(key) && gVariables[key].attributes != attributes)
    return Status::InvalidParameter;
  // No data or no attributes means deletion. Deleting a variable that does not exist is NotFound
  // and leaves no trace in gVariableWrites.
  if (size && attributes)
    gVariables[key] = {attributes, ToBytes({static_cast<const uint8_t*>(data), size})};
  else if (!gVariables.erase(key))
    return Status::NotFound;
  gVariableWrites.emplace_back(name);
  return Status::Success;
}

Status GetNextVariableName(size_t* size, char16_t* name, Guid* guid) {
  // An empty name starts the walk. Otherwise the next key in order of GUID and then name is taken,
  // which works even if the named variable has been deleted meanwhile.
  const auto next = *name ? gVariables.upper_bound({*guid, name}) : gVariables.begin();
  if (next == gVariables.end()) return Status::NotFound;
  const auto& [vendor, text] = next->first;
  const Status status = CopyOut(BytesOfElements(std::span(text.c_str(), text.size() + 1)), size, name);
  // After a failed copy the GUID stays as it was, so the caller can repeat the call with the same
  // key.
  if (!IsError(status)) *guid = vendor;
  return status;
}

}  // namespace

void StartRuntimeServices() {
  gRT->GetTime = GetTime;
  gRT->SetTime = SetTime;
  gRT->GetWakeupTime = [](bool*, bool*, efi::Time*) { return Status::Unsupported; };
  gRT->SetWakeupTime = [](bool, const efi::Time*) { return Status::Unsupported; };
  gRT->GetVariable = GetVariable;
  gRT->SetVariable = SetVariable;
  gRT->GetNextVariableName = GetNextVariableName;
  gRT->ResetSystem = [](efi::ResetType type, Status, size_t, const void*) { gResets.push_back(type); };

  const efi::Time start{.year = 2019, .month = 3, .day = 7, .hour = 12};
  SetTime(&start);
}

}  // namespace fake
