// Hook handlers that give the board's own protocols their turn. Each does nothing when its protocol is
// absent.
#pragma once

#include "platform/uefi/result.h"
#include "platform/uefi/types.h"
#include "platform/uefi/variable.h"

namespace foyer {

// Signalled once the consoles are connected.
inline constexpr Guid kConsoleReadyGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;

// Carries out a reset that the board has put off.
void HandlePendingReset();

// Tells the drivers that wait for it that the user can be asked; as soon as there is a keyboard console, if
// there is none yet.
void SignalConsoleReadyGroup();

void RunOsServiceSlot0();    // Setup is entered.
void RunBootServiceSlot0();  // A UEFI loader is about to start.
void RunBootServiceSlot1();  // It has returned.
void RunPostKeyService(efi::Event timer, void* context);

// Starts the Windows boot manager of the directory that the board names, from any fixed disk that has it.
void LaunchWindowsBootManager();

struct PlatformId {
  uint8_t code;
  bool high_bit;
};

// Asks the fan controller which platform this is.
Result<PlatformId> ReadPlatformIdRegister();

}  // namespace foyer
