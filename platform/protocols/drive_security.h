// What a board's storage drivers offer for a drive that has the ATA security feature set.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// A storage driver installs this, with any interface, once its drives carry `DriveSecurityProtocol`.
inline constexpr Guid kDriveSecurityArrivalGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
// Foyer marks each arrival handle with this once it has asked for the passwords.
inline constexpr Guid kDriveSecurityProcessedGuid = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
// Foyer installs this after the first arrival, and reinstalls it after each later one.
inline constexpr Guid kDriveSecurityDoneGuid = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;

enum class DriveState : uint16_t {
  Supported = 0x01,
  Enabled = 0x02,
  Locked = 0x04,
  Frozen = 0x08,
  AttemptsExpired = 0x10,  // It refuses every password until the power has been off.
};

enum class DrivePasswordFlag : uint32_t { MasterSet = 1 << 16, UserSet = 1 << 17 };
enum class DrivePasswordKind : uint16_t { User = 0, Master = 1 };
enum class DriveBus : uint32_t { Ide = 0, Ahci = 1, Nvme = 2 };

// Passwords are ASCII, padded with zeros to one byte more than this.
inline constexpr size_t kMaxDrivePasswordLength = 32;

struct DriveSecurityProtocol;

// A row of Foyer's drive table, which the storage drivers may read.
struct HddSecurityDeviceRecord {
  DriveSecurityProtocol* security;
  efi::HiiHandle hii_handle;
  efi::StringId model;
  efi::StringId label;
  bool locked;
  bool unlocked_with_master;
  bool prompted;
  char password[kMaxDrivePasswordLength + 1];  // The one that unlocked it; wiped when boot services end.
  efi::Handle device;
};
static_assert(sizeof(HddSecurityDeviceRecord) == 64);

// On the drive's handle, whose device path must hold a PCI node. An AHCI drive also needs Disk Info.
struct DriveSecurityProtocol {
  static constexpr Guid kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;
  static constexpr size_t kIdentifySize = 512;
  using Self = DriveSecurityProtocol;

  Status (*GetState)(Self*, Flags<DriveState>* state);
  Status (*SetPassword)(Self*, DrivePasswordKind, const char* password, uint16_t revision);
  Status (*Unlock)(Self*, DrivePasswordKind, const char* password);
  Status (*DisablePassword)(Self*, DrivePasswordKind, const char* password);
  // Called before a boot option starts; a driver freezes the drive's security here.
  Status (*PrepareForBoot)(Self*);
  void* reserved;
  Status (*GetPasswordFlags)(Self*, Flags<DrivePasswordFlag>* flags);
  DriveBus bus;

  // Foyer sets these two.
  const size_t* drive_count;
  HddSecurityDeviceRecord* const* drive_table;

  // The start of the drive's answer to IDENTIFY DEVICE, or to NVMe's Identify Controller.
  const uint8_t (*identify_data)[kIdentifySize];
};
static_assert(offsetof(DriveSecurityProtocol, GetPasswordFlags) == 48);

}  // namespace foyer
