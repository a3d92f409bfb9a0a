// A Serial ATA controller and the drives on it.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

enum class SataDriveState : uint8_t { Present = 0x40 };
enum class SataDriveFeature : uint8_t { SettingsPreservation = 0x02, SettingsPreservationRequired = 0x04 };

struct SataDrive {
  static constexpr uint16_t kNoPort = 0xFFFF;

  SataDrive* next;
  uint16_t port;
  Flags<SataDriveState> state;
  Flags<SataDriveFeature> features;
};

struct AtaCommand {
  uint8_t command = 0;
  uint8_t device = 0;
  uint16_t feature = 0;
  uint16_t count = 0;
  uint64_t lba = 0;
};

struct DiskControllerProtocol {
  static constexpr Guid kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  SataDrive* first_drive;
  // For a command that moves no data.
  Status (*SendCommand)(DiskControllerProtocol*, SataDrive* drive, const AtaCommand* command);
};

}  // namespace foyer
