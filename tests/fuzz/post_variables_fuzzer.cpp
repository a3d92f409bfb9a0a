// An operating system, or anyone who can write the variable store, chooses what POST reads from it: the
// load options and their orders, the disabled legacy devices, the boot option support, the indications, the
// boot flow, the boot timeout, the drive-security state and the password variable. The input is a run of
// variables, each a byte that picks the variable, a 16-bit length and the value; then POST reads them all.
#include <algorithm>
#include <set>

#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/setup_variables.h"
#include "platform/base/byte_reader.h"
#include "platform/base/panic.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/boot_names.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "platform/uefi/variable.h"
#include "post_boot/access/drive_page.h"
#include "post_boot/access/password_field.h"
#include "post_boot/access/setup_password.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/boot/option_variables.h"
#include "post_boot/post/hot_keys.h"
#include "post_boot/post/os_indications.h"
#include "post_boot/post/post_flow.h"
#include "post_boot/post/post_state.h"
#include "tests/support/firmware/handles.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/forms/form_driver.h"

namespace {

using namespace foyer;

// The engine's own variables that POST reads through the model, at their fixed places.
constexpr char kLayout[] = R"(
variable 2 8BE4DF61-93CA-11D2-AA0D-00E098032B8C Timeout size=2 attributes=7
variable 5 C811FA38-42C8-4579-A9BB-60E94EDDFB34 ZELVRXSetup size=81 attributes=3
variable 6 3DD0DE67-02D7-4129-914A-9F377CC34B0D IDESecDev size=146 attributes=2 flags=never-written
variable 7 8BE4DF61-93CA-11D2-AA0D-00E098032B8C BootOrder size=2 attributes=7
variable 23 8BE4DF61-93CA-11D2-AA0D-00E098032B8C DriverOrder size=2 attributes=7
)";

struct Stored {
  const char16_t* name;
  Guid guid;
};

const Stored kVariables[] = {
    {u"BootOrder", efi::kGlobalVariableGuid},
    {u"DriverOrder", efi::kGlobalVariableGuid},
    {u"Boot0000", efi::kGlobalVariableGuid},
    {u"Boot0001", efi::kGlobalVariableGuid},
    {u"Boot0002", efi::kGlobalVariableGuid},
    {u"Driver0000", efi::kGlobalVariableGuid},
    {u"Driver0001", efi::kGlobalVariableGuid},
    {u"Key0000", efi::kGlobalVariableGuid},
    {kDisabledDevsVariable.name, kDisabledDevsVariable.guid},
    {u"BootOptionSupport", efi::kGlobalVariableGuid},
    {u"OsIndications", efi::kGlobalVariableGuid},
    {kBootFlowVariable.name, kBootFlowVariable.guid},
    {u"Timeout", efi::kGlobalVariableGuid},
    {u"IDESecDev", kDriveStatusVariable.guid},
    {u"ZELVRXSetup", kPasswordVariable.guid},
};

// A legacy device whose path DisabledDevs may list.
efi::BbsEntry StartMachine() {
  fake::PowerOn();
  RegisterOwnStrings();
  fake::UseSetupData({}, kLayout);
  const DevicePath disk = DevicePath().With(efi::DevicePathKind::Pci, Bytes{1, 2});
  return {.handle = fake::AddDevice(disk)};
}

void CheckOrder(const VariableName& variable, const OptionTable& options) {
  const OptionOrder order = ReadStoredOrder(variable);
  std::set<uint16_t> seen;
  for (const uint16_t number : order) {
    Require(seen.insert(number).second, "an order lists an option twice");
    Require(std::ranges::any_of(options, [&](const auto& option) { return option.number == number; }),
            "an order lists an option that does not exist");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const efi::BbsEntry device = StartMachine();
  for (const Stored& variable : kVariables) fake::gVariables.erase({variable.guid, variable.name});
  ByteReader in(ByteSpan(data, size));
  while (!in.empty()) {
    const Stored& variable = kVariables[in.U8() % std::size(kVariables)];
    const ByteSpan value = in.Bytes(in.U16());
    if (!in.ok()) break;
    fake::gVariables[{variable.guid, variable.name}] = {kStoredRuntime.bits(), ToBytes(value)};
  }

  LoadVariableCache();
  const bool fast_boot = ReadBootFlowVariable() == BootFlowCondition::FastBoot;
  EnumerateLoadOptions();
  if (!fast_boot) {
    CheckOrder(kBootOrderVariable, gBootOptions);
    CheckOrder(kDriverOrderVariable, gDriverOptions);
  }
  LoadBootOptionHotKeys();
  ProcessOsIndications();
  (void)ReadHotKeyWait();
  (void)IsDeviceDisabled(device);

  (void)GetInstalledPasswords();
  const Bytes passwords = ReadPasswordVariable();
  (void)VerifyPassword(u"secret", ByteSpan(passwords).first(std::min(passwords.size(), kPasswordFieldSize)));
  RefreshHddSecurityStatus();
  (void)UpdateHddSecurityVariable(0);

  ClearBootOptionHotKeys();
  fake::gLog.clear();
  fake::gVariableWrites.clear();
  return 0;
}
