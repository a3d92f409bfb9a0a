#include "post_boot/access/post_key_protocol.h"

#include "engine/hooks.h"
#include "platform/protocols/post_key.h"
#include "platform/uefi/protocol.h"
#include "post_boot/access/drive_table.h"
#include "post_boot/post/post_state.h"

namespace foyer {
namespace {

Status GetPostKeyState(bool* enter_setup, uint32_t* boot_flow) {
  if (!enter_setup || !boot_flow) return Status::InvalidParameter;
  HookPollPostHotKeys();
  *enter_setup = gEnterSetup;
  *boot_flow = ToUnderlying(gBootFlow);
  return gEnterSetup || gBootFlow != BootFlowCondition::Normal ? Status::Success : Status::NotReady;
}

void ClosePostKeyTimer() { gPostKeyTimer.Close(); }

PostKeyProtocol gPostKeyProtocol{GetPostKeyState, ClosePostKeyTimer, PrecheckHddSecurity};
efi::Handle gPostKeyHandle = nullptr;

}  // namespace

void InstallPostKeyProtocol() { InstallProtocol(gPostKeyHandle, gPostKeyProtocol); }

void UninstallPostKeyProtocol() {
  if (gPostKeyHandle) UninstallProtocol(gPostKeyHandle, gPostKeyProtocol);
}

}  // namespace foyer
