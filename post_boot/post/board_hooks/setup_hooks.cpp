#include "post_boot/post/board_hooks/setup_hooks.h"

#include <algorithm>

#include "engine/forms/form_tables.h"
#include "engine/model/model.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/disk_controller.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"

namespace foyer {
namespace {

constexpr FormReference kPageFlagOverrideTable[] = {
    {kMainFormSetGuid, 0x2711},
    {kMainFormSetGuid, 0x2723},
    {"941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid, 0},
};

constexpr VariableName kUpdateCountVariable{u"SetUpdateCountVar",
                                            "81C76078-BFDE-4368-9790-570914C01A65"_guid};

constexpr uint16_t kExtendedCmosIndexPort = 0x72;
constexpr uint16_t kExtendedCmosDataPort = 0x73;
constexpr uint8_t kBoardFlagsRegister = 0x84;
constexpr uint8_t kClearedBeforeReset = 0x02;

// SET FEATURES: disable a Serial ATA feature, namely software settings preservation.
constexpr AtaCommand kDisableSettingsPreservation{.command = 0xEF, .feature = 0x90, .count = 6};

bool HasFlagOverride(const PageHeader& page) {
  const PageIdRecord* const id = GetPageIdRecord(page);
  return id && std::ranges::any_of(kPageFlagOverrideTable, [&](const FormReference& form) {
           return form.form_id == page.form_id && form.form_set == id->guid;
         });
}

bool MayForgetSettings(const SataDrive& drive) {
  return drive.port != SataDrive::kNoPort && drive.state.Has(SataDriveState::Present) &&
         drive.features.Has(SataDriveFeature::SettingsPreservation) &&
         !drive.features.Has(SataDriveFeature::SettingsPreservationRequired);
}

}  // namespace

void AdjustSecureBootPages() {
  for (PageRecord& page : gPageList) {
    if (IsInjectedRefForm(page)) page.parent = kRootPage;
    if (HasFlagOverride(page)) {
      page.flags.Clear(PageFlag::DefaultParent);
      page.flags.Set(PageFlag::NotTopLevel);
    }
  }
}

void IncrementUpdateCount() {
  const uint32_t count = ReadVariableAs<uint32_t>(kUpdateCountVariable).value_or(0) + 1;
  WriteVariable(kUpdateCountVariable, kStoredRuntime, BytesOf(count));
}

void ClearCmosFlagBeforeReset() {
  hw::Out8(kExtendedCmosIndexPort, kBoardFlagsRegister);
  hw::Out8(kExtendedCmosDataPort, hw::In8(kExtendedCmosDataPort) & ~kClearedBeforeReset);
}

void DisableSataFeatureBeforeReset() {
  for (const efi::Handle handle : LocateHandles<DiskControllerProtocol>()) {
    auto* const controller = HandleProtocol<DiskControllerProtocol>(handle);
    for (SataDrive* drive = controller->first_drive; drive; drive = drive->next) {
      if (MayForgetSettings(*drive))
        controller->SendCommand(controller, drive, &kDisableSettingsPreservation);
    }
  }
}

}  // namespace foyer
