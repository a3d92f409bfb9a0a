#include "frontend/binding/special_controls.h"

#include <algorithm>

#include "engine/config/config_routing.h"
#include "engine/forms/conditions.h"
#include "engine/forms/driver_health.h"
#include "engine/state.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/boot_from_setup.h"
#include "frontend/binding/event_targets.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/setup_state.h"
#include "post_boot/access/drive_page.h"
#include "post_boot/boot/launch.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/menu_items.h"
#include "post_boot/post/post_state.h"

namespace foyer {
namespace {

// The built-in actions that re-show the page first, so that their popup opens over it.
constexpr uint16_t kBuiltInsOverPage[] = {12, 13};

bool BootsAllowed() {
  if (gResetPending) {
    ShowConfirmPopup(kSaveAndResetText, ConfirmAction::SaveAndReset);
    return false;
  }
  return !gSetupOnly;
}

bool AfterBoot(Status status) {
  SetupRun& run = CurrentRun();
  if (run.gCurrentPageRoot) {
    UpdateNodeDisplayTexts(*run.gCurrentPageRoot);
    RefreshNodeTree(*run.gCurrentPageRoot);
    ActivatePage(run.gCurrentPageRoot, run.gCurrentFocus);
  }
  if (IsError(status)) ShowConfirmPopup(kSecureBootWarningText, ConfirmAction::Dismiss);
  return true;
}

bool RunSpecialAction(const SpecialControlRecord& record, uint16_t value, ControlRecord& control,
                      GuiNodeDescriptor& descriptor) {
  switch (record.action) {
    case SpecialAction::BootItem:
      if (!BootsAllowed()) return true;
      return AfterBoot(BootKeepingScreen(PointerHandOver::Stop,
                                         [&] { return BootMenuItem(value, ItemOrder::BootOrder); }));
    case SpecialAction::BuiltIn:
      if (std::ranges::count(kBuiltInsOverPage, value) != 0) {
        BackToCurrentPage();
        if (CurrentRun().gOptionPopupRoot) BindOptionPopupList(*CurrentRun().gOptionPopupRoot, descriptor);
      }
      RunExitMenuItem(value);
      return true;
    case SpecialAction::NotifyDriver:
      NotifyDriverQuestionChanged(control.hii_handle, control.question_id, value);
      return false;
    case SpecialAction::LegacyDevices:
      SelectLegacyBootOption(value);
      if (gCurrentLegacyOption)
        WriteQuestionNumber(var::kSelectedBootOption, 0, sizeof(uint16_t), gCurrentLegacyOption->number);
      return false;
    case SpecialAction::DriveSecurity: {
      HddSecurityStatus status{};
      ReadQuestionValue(var::kDriveSecurity, 0, MutableBytesOf(status));
      GetHddSecurityStatus(status, value);
      WriteQuestionValue(var::kDriveSecurity, 0, BytesOf(status));
      return false;
    }
    case SpecialAction::DriverHealth:
      UpdateDriverHealthCount(value);
      return false;
    case SpecialAction::ControllerHealth:
      ProcessDriverHealthItem(control, value);
      return false;
    default:
      return false;
  }
}

// The firmware volume's file first when the record names one, then its paths in turn until one boots.
Status BootFileOrPaths(const SpecialControlRecord& record, bool boots_file, bool boots_path) {
  Status status = Status::NotFound;
  if (boots_file) status = BootFirmwareVolumeFile(record.guid);
  if (!boots_path) return status;
  for (const std::u16string_view path : SplitBootPaths(record.paths)) {
    if (!IsError(status)) break;
    status = BootFilePathOnAnyVolume(path);
  }
  return status;
}

}  // namespace

bool HandleControlActivate(ControlRecord& control, GuiNodeDescriptor& descriptor) {
  const std::optional<SpecialCondition> special = FindConditionQuestionOpcode(control);
  if (!special || special->value == kNoCompareValue) return false;
  const SpecialControlRecord& record = *special->record;
  if (record.flags.Has(SpecialFlag::HasAction))
    return RunSpecialAction(record, special->value, control, descriptor);
  const bool boots_file = record.flags.Has(SpecialFlag::BootFirmwareFile);
  const bool boots_path = record.flags.Has(SpecialFlag::BootPath);
  if (!boots_file && !boots_path) return false;
  if (!BootsAllowed()) return true;
  return AfterBoot(BootKeepingScreen(PointerHandOver::Stop,
                                     [&] { return BootFileOrPaths(record, boots_file, boots_path); }));
}

}  // namespace foyer
