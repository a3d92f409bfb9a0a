#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class VariableAttribute : uint32_t {
  NonVolatile = 0x01,
  BootServiceAccess = 0x02,
  RuntimeAccess = 0x04,
  TimeBasedAuthenticatedWrite = 0x20,
  AppendWrite = 0x40,
};
using VariableAttributes = Flags<VariableAttribute>;

enum class ResetType : uint32_t { Cold, Warm, Shutdown };

// The vendor GUID of the variables that UEFI itself defines.
inline constexpr Guid kGlobalVariableGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

struct RuntimeServices {
  TableHeader header;

  Status (*GetTime)(Time* time, void* capabilities);
  Status (*SetTime)(const Time* time);
  Status (*GetWakeupTime)(bool* enabled, bool* pending, Time* time);
  Status (*SetWakeupTime)(bool enable, const Time* time);

  void* SetVirtualAddressMap;
  void* ConvertPointer;

  Status (*GetVariable)(const char16_t* name, const Guid*, uint32_t* attributes, size_t* size, void* data);
  Status (*GetNextVariableName)(size_t* name_size, char16_t* name, Guid*);
  Status (*SetVariable)(const char16_t* name, const Guid*, uint32_t attributes, size_t size,
                        const void* data);

  void* GetNextHighMonotonicCount;
  void (*ResetSystem)(ResetType, Status, size_t data_size, const void* data);

  void* UpdateCapsule;
  void* QueryCapsuleCapabilities;
  Status (*QueryVariableInfo)(uint32_t attributes, uint64_t* capacity, uint64_t* remaining,
                              uint64_t* largest);
};
static_assert(offsetof(RuntimeServices, GetVariable) == 72);
static_assert(sizeof(RuntimeServices) == 136);

}  // namespace efi
