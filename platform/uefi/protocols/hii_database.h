#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class HiiPackageType : uint8_t {
  All = 0x00,
  Guid = 0x01,
  Forms = 0x02,
  Strings = 0x04,
  Fonts = 0x05,
  Images = 0x06,
  SimpleFonts = 0x07,
  DevicePath = 0x08,
  End = 0xDF,
};

struct [[gnu::packed]] HiiPackageHeader {
  uint32_t length_and_type;

  // With the header.
  constexpr uint32_t length() const { return length_and_type & 0xFFFFFF; }
  constexpr HiiPackageType type() const { return static_cast<HiiPackageType>(length_and_type >> 24); }
};

struct HiiPackageListHeader {
  // The protocol under which an image's own package list stands on its handle.
  static constexpr Guid kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

  Guid guid;
  uint32_t length;  // With the header.
};
static_assert(sizeof(HiiPackageListHeader) == 20);

enum class HiiNotifyType : size_t { NewPack = 1, RemovePack = 2, ExportPack = 4, AddPack = 8 };

using HiiDatabaseNotify = Status (*)(HiiPackageType, const Guid* package_guid, const HiiPackageHeader*,
                                     HiiHandle, HiiNotifyType);

struct HiiDatabaseProtocol {
  static constexpr Guid kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;
  using Self = HiiDatabaseProtocol;

  Status (*NewPackageList)(Self*, const HiiPackageListHeader*, Handle driver, HiiHandle* handle);
  Status (*RemovePackageList)(Self*, HiiHandle);
  Status (*UpdatePackageList)(Self*, HiiHandle, const HiiPackageListHeader*);
  Status (*ListPackageLists)(Self*, HiiPackageType, const Guid* package_guid, size_t* size,
                             HiiHandle* handles);
  Status (*ExportPackageLists)(Self*, HiiHandle, size_t* size, HiiPackageListHeader* buffer);
  Status (*RegisterPackageNotify)(Self*, HiiPackageType, const Guid* package_guid, HiiDatabaseNotify,
                                  HiiNotifyType, Handle* registration);
  Status (*UnregisterPackageNotify)(Self*, Handle registration);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  Status (*GetPackageListHandle)(Self*, HiiHandle, Handle* driver);
};
static_assert(sizeof(HiiDatabaseProtocol) == 88);

}  // namespace efi
