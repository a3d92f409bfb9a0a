// The drives that can be locked with a password, and the commands that Foyer sends them.
#pragma once

#include <span>
#include <string_view>

#include "platform/protocols/drive_security.h"

namespace foyer {

// Brings the table up to date and returns the number of drives. A drive that is still there keeps its record,
// though perhaps not its address. One whose state cannot be read, or that is not behind PCI, is left out.
size_t BuildHddSecurityTable();

// Builds the table on first use. Null beyond the last drive.
HddSecurityDeviceRecord* GetHddSecurityDevice(size_t index);
std::span<HddSecurityDeviceRecord> GetHddSecurityDevices();

// Empty when the drive does not answer.
Flags<DriveState> GetDriveState(const HddSecurityDeviceRecord& drive);
Flags<DrivePasswordFlag> GetDrivePasswordFlags(const HddSecurityDeviceRecord& drive);

// Drives get the upper-case text. AccessDenied when the drive refuses it; otherwise the record keeps it.
Status UnlockHddWithPassword(std::u16string_view text, HddSecurityDeviceRecord& drive,
                             DrivePasswordKind kind);

// An empty text removes the password, by the one that last unlocked the drive. AccessDenied for a locked
// drive.
Status ChangeDrivePassword(std::u16string_view text, HddSecurityDeviceRecord& drive, DrivePasswordKind kind);

// Has every drive prepare for the boot, unless that has succeeded before.
void PrecheckHddSecurity();
// After that no drive takes a password any more.
bool HasPrecheckSucceeded();

}  // namespace foyer
