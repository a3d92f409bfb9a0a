#include "post_boot/post/os_indications.h"

#include "platform/uefi/log.h"
#include "platform/uefi/variable.h"
#include "post_boot/post/post_state.h"

namespace foyer {
namespace {

constexpr VariableName kSupportedVariable{u"OsIndicationsSupported", efi::kGlobalVariableGuid};
constexpr VariableName kIndicationsVariable{u"OsIndications", efi::kGlobalVariableGuid};
constexpr uint8_t kBootToFirmwareUi = 1;

}  // namespace

void ProcessOsIndications() {
  const Status status =
      WriteVariable(kSupportedVariable, kVolatileRuntime, BytesOf(uint64_t{kBootToFirmwareUi}));
  if (IsError(status)) Log("Cannot write OsIndicationsSupported: %r", status);

  efi::VariableAttributes attributes;
  auto indications = ReadVariable(kIndicationsVariable, &attributes);
  if (!indications || indications->empty() || indications->size() > sizeof(uint64_t)) {
    WriteVariable(kIndicationsVariable, kStoredRuntime, BytesOf(uint64_t{0}));
    return;
  }
  uint8_t& low_bits = indications->front();
  if (!(low_bits & kBootToFirmwareUi)) return;
  WriteBootFlowVariable(BootFlowCondition::FirmwareUi);
  low_bits &= ~kBootToFirmwareUi;
  WriteVariable(kIndicationsVariable, attributes, *indications);
}

}  // namespace foyer
