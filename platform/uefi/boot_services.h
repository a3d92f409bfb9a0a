#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct DevicePathProtocol;

enum class MemoryType : uint32_t {
  Reserved,
  LoaderCode,
  LoaderData,
  BootServicesCode,
  BootServicesData,
  RuntimeServicesCode,
  RuntimeServicesData,
  Conventional,
  Unusable,
  AcpiReclaim,
  AcpiNvs,
  MemoryMappedIo,
  MemoryMappedIoPortSpace,
  PalCode,
  Persistent,
};

enum class AllocateType : uint32_t { AnyPages, MaxAddress, Address };

inline constexpr size_t kPageSize = 4096;

struct MemoryDescriptor {
  MemoryType type;
  PhysicalAddress physical_start;
  uint64_t virtual_start;
  uint64_t page_count;
  uint64_t attributes;
};
static_assert(sizeof(MemoryDescriptor) == 40);

enum class EventType : uint32_t {
  Plain = 0,
  NotifyWait = 0x100,
  NotifySignal = 0x200,
  SignalExitBootServices = 0x201,
  Timer = 0x80000000,
  TimerNotifySignal = Timer | NotifySignal,
};

using EventNotify = void (*)(Event event, void* context);

enum class TimerDelay : uint32_t { Cancel, Periodic, Relative };
enum class InterfaceType : uint32_t { Native };
enum class LocateSearchType : uint32_t { AllHandles, ByRegisterNotify, ByProtocol };

enum class OpenAttribute : uint32_t {
  ByHandleProtocol = 0x01,
  GetProtocol = 0x02,
  TestProtocol = 0x04,
  ByChildController = 0x08,
  ByDriver = 0x10,
  Exclusive = 0x20,
  ByDriverExclusive = ByDriver | Exclusive,
};

struct OpenProtocolInformationEntry {
  Handle agent;
  Handle controller;
  Flags<OpenAttribute> attributes;
  uint32_t open_count;
};
static_assert(sizeof(OpenProtocolInformationEntry) == 24);

inline constexpr Guid kReadyToBootGroup = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;
inline constexpr Guid kExitBootServicesGroup = "27ABF055-B1B8-4C26-8048-748F37BAA2DF"_guid;

struct BootServices {
  TableHeader header;

  Tpl (*RaiseTpl)(Tpl level);
  void (*RestoreTpl)(Tpl level);

  Status (*AllocatePages)(AllocateType, MemoryType, size_t pages, PhysicalAddress* memory);
  Status (*FreePages)(PhysicalAddress memory, size_t pages);
  Status (*GetMemoryMap)(size_t* size, MemoryDescriptor* map, size_t* key, size_t* descriptor_size,
                         uint32_t* version);
  Status (*AllocatePool)(MemoryType, size_t size, void** buffer);
  Status (*FreePool)(void* buffer);

  Status (*CreateEvent)(EventType, Tpl, EventNotify, void* context, Event* event);
  Status (*SetTimer)(Event, TimerDelay, uint64_t hundred_nanoseconds);
  Status (*WaitForEvent)(size_t count, const Event* events, size_t* index);
  Status (*SignalEvent)(Event);
  Status (*CloseEvent)(Event);
  Status (*CheckEvent)(Event);

  Status (*InstallProtocolInterface)(Handle* handle, const Guid*, InterfaceType, void* interface);
  Status (*ReinstallProtocolInterface)(Handle, const Guid*, void* old_interface, void* new_interface);
  Status (*UninstallProtocolInterface)(Handle, const Guid*, void* interface);
  Status (*HandleProtocol)(Handle, const Guid*, void** interface);
  void* reserved;
  Status (*RegisterProtocolNotify)(const Guid*, Event, void** registration);
  Status (*LocateHandle)(LocateSearchType, const Guid*, void* key, size_t* size, Handle* handles);
  Status (*LocateDevicePath)(const Guid*, const DevicePathProtocol** path, Handle* device);
  Status (*InstallConfigurationTable)(const Guid*, void* table);

  Status (*LoadImage)(bool boot_policy, Handle parent, const DevicePathProtocol*, const void* source,
                      size_t size, Handle* image);
  Status (*StartImage)(Handle image, size_t* exit_data_size, char16_t** exit_data);
  Status (*Exit)(Handle image, Status, size_t exit_data_size, char16_t* exit_data);
  Status (*UnloadImage)(Handle image);
  Status (*ExitBootServices)(Handle image, size_t map_key);

  Status (*GetNextMonotonicCount)(uint64_t* count);
  Status (*Stall)(size_t microseconds);
  Status (*SetWatchdogTimer)(size_t seconds, uint64_t code, size_t data_size, const char16_t* data);

  Status (*ConnectController)(Handle controller, Handle* drivers, const DevicePathProtocol* remaining,
                              bool recursive);
  Status (*DisconnectController)(Handle controller, Handle driver, Handle child);

  Status (*OpenProtocol)(Handle, const Guid*, void** interface, Handle agent, Handle controller,
                         OpenAttribute);
  Status (*CloseProtocol)(Handle, const Guid*, Handle agent, Handle controller);
  Status (*OpenProtocolInformation)(Handle, const Guid*, OpenProtocolInformationEntry** entries,
                                    size_t* count);

  Status (*ProtocolsPerHandle)(Handle, Guid*** protocols, size_t* count);
  Status (*LocateHandleBuffer)(LocateSearchType, const Guid*, void* key, size_t* count, Handle** handles);
  Status (*LocateProtocol)(const Guid*, void* registration, void** interface);
  Status (*InstallMultipleProtocolInterfaces)(Handle* handle, ...);
  Status (*UninstallMultipleProtocolInterfaces)(Handle handle, ...);

  Status (*CalculateCrc32)(const void* data, size_t size, uint32_t* crc);
  void* CopyMem;
  void* SetMem;
  Status (*CreateEventEx)(EventType, Tpl, EventNotify, const void* context, const Guid* group, Event* event);
};
static_assert(offsetof(BootServices, HandleProtocol) == 152);
static_assert(offsetof(BootServices, LocateProtocol) == 320);
static_assert(sizeof(BootServices) == 376);

}  // namespace efi
