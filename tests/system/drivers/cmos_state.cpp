// A board whose CMOS battery has run out: it says so, and F1 then asks for setup.
#include "platform/protocols/cmos_state.h"

#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/simple_text_input.h"
#include "platform/uefi/protocols/simple_text_output.h"

namespace {

using namespace foyer;

Status ReportProblem(uint8_t* enter_setup) {
  gST->con_out->OutputString(gST->con_out, u"CMOS settings were lost. Press F1 to run setup.\r\n");
  size_t index = 0;
  efi::InputKey key{};
  gBS->WaitForEvent(1, &gST->con_in->wait_for_key, &index);
  gST->con_in->ReadKeyStroke(gST->con_in, &key);
  *enter_setup = key.scan_code == efi::ScanCode::F1;
  return Status::Success;
}

CmosStateProtocol gState = {.ReportProblem = ReportProblem, .Examine = [] { gState.settings_lost = 1; }};
CmosStatePolicyProtocol gPolicy = {[](CmosStateProtocol*) { return Status::Success; }};

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  InstallProtocol(gPolicy);
  return InstallProtocol(gState);
}
