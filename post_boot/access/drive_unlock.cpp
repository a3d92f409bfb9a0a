#include "post_boot/access/drive_unlock.h"

#include <algorithm>

#include "engine/strings/console_font.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/text_screen.h"
#include "platform/base/scope.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "post_boot/access/drive_page.h"
#include "post_boot/access/drive_table.h"
#include "post_boot/access/prompt_keys.h"
#include "post_boot/access/secret.h"
#include "post_boot/boot/loader_console.h"
#include "post_boot/post/dialogs/password_prompt.h"
#include "post_boot/post/screen/screen_snapshot.h"
#include "strings/access.h"

namespace foyer {
namespace {

constexpr Guid kBeforePromptGuid = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
constexpr Guid kAfterPromptGuid = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;
constexpr uint32_t kDriveLockedCode = 0x03051004;

// A drive counts five attempts between power cycles.
constexpr size_t kUserTries = 3;
constexpr size_t kAllTries = 5;

Event gArrival;
bool gFirstArrival = true;

class UnlockDialog {
 public:
  explicit UnlockDialog(HddSecurityDeviceRecord& drive) : drive_(drive) {}

  void Run() {
    Open({str::kEnterUserPassword, str::kEscForMasterPassword});
    Outcome outcome = Ask(DrivePasswordKind::User, kUserTries);
    if (outcome == Outcome::Failed) Tell(str::kInvalidPassword);

    if (IsUndecided(outcome) && GetDrivePasswordFlags(drive_).Has(DrivePasswordFlag::MasterSet)) {
      ClearScreen();
      Open({str::kEnterMasterPassword});
      outcome = Ask(DrivePasswordKind::Master, kAllTries);
    }
    if (!IsUndecided(outcome)) return;
    Tell(str::kDriveIsLocked);
    ReportStatusCode(efi::StatusCodeType::MajorError, kDriveLockedCode);
  }

 private:
  enum class Outcome : uint8_t { Unlocked, NeedsPowerCycle, Skipped, Failed };

  static bool IsUndecided(Outcome outcome) {
    return outcome == Outcome::Skipped || outcome == Outcome::Failed;
  }

  void Open(std::initializer_list<StringId> texts) {
    width_ = kMaxDrivePasswordLength;
    for (const auto& list : {texts, {str::kPowerCycleToUnlock, str::kDriveIsLocked}}) {
      for (const StringId text : list) width_ = std::max(width_, GetStringCellWidth(gOwnHiiHandle, text));
    }
    entry_ = ShowPostMessageWindow(drive_.label, width_);
  }

  void Label(StringId text, size_t row) const {
    ShowPostErrorBox(width_, text, {entry_.column, row}, /*wait_for_enter=*/false);
  }

  void Tell(StringId message) const { ShowPostErrorBox(width_, message, entry_, /*wait_for_enter=*/true); }

  // The caller comments on the last wrong entry.
  Outcome Ask(DrivePasswordKind kind, size_t try_limit) {
    while (tries_ < try_limit) {
      if (GetDriveState(drive_).Has(DriveState::AttemptsExpired)) {
        Tell(str::kPowerCycleToUnlock);
        return Outcome::NeedsPowerCycle;
      }
      const bool user = kind == DrivePasswordKind::User;
      Label(user ? str::kEnterUserPassword : str::kEnterMasterPassword, entry_.row - 1);
      if (user) Label(str::kEscForMasterPassword, entry_.row + 1);

      Secret<char16_t, kMaxDrivePasswordLength> text;
      if (const Status status = ReadPostPassword(text.buffer(), entry_); IsError(status))
        return status == Status::Aborted ? Outcome::Skipped : Outcome::Failed;
      if (!IsError(UnlockHddWithPassword(text.view(), drive_, kind))) return Outcome::Unlocked;
      if (++tries_ < try_limit) Tell(str::kInvalidPassword);
    }
    return Outcome::Failed;
  }

  HddSecurityDeviceRecord& drive_;
  CellPosition entry_;
  size_t width_ = 0;
  size_t tries_ = 0;
};

bool NeedsPrompt(const HddSecurityDeviceRecord& drive) { return drive.locked && !drive.prompted; }

std::vector<efi::Handle> TakeArrivals() {
  std::vector<efi::Handle> handles;
  while (const efi::Handle handle = gArrival.NextArrival()) handles.push_back(handle);
  return std::exchange(gFirstArrival, false) ? LocateHandles(kDriveSecurityArrivalGuid) : handles;
}

void AnnounceDone() {
  if (const auto holders = LocateHandles(kDriveSecurityDoneGuid); !holders.empty()) {
    gBS->ReinstallProtocolInterface(holders.front(), &kDriveSecurityDoneGuid, nullptr, nullptr);
    return;
  }
  efi::Handle handle = nullptr;
  InstallProtocol(handle, kDriveSecurityDoneGuid, nullptr);
}

void ProcessArrivals() {
  if (!ReadVariable(kDriveStatusVariable)) ResetHddSecurityVariable(0);
  std::vector<efi::Handle> arrivals = TakeArrivals();
  const size_t drive_count = BuildHddSecurityTable();
  if (std::ranges::any_of(GetHddSecurityDevices(), NeedsPrompt)) {
    PromptLockedHdds();
  } else {
    ResetHddSecurityVariable(drive_count);
  }
  for (const HddSecurityDeviceRecord& drive : GetHddSecurityDevices())
    gBS->ConnectController(drive.device, nullptr, nullptr, /*recursive=*/true);
  for (efi::Handle& handle : arrivals) InstallProtocol(handle, kDriveSecurityProcessedGuid, nullptr);
  AnnounceDone();
}

// A drive that arrives during a prompt waits its turn: the table must not move under the prompt.
void OnHddSecurityProtocolNotify() {
  static bool busy = false;
  static bool pending = false;
  pending = true;
  if (busy) return;
  const ScopedValue hold(busy, true);
  while (std::exchange(pending, false)) ProcessArrivals();
}

}  // namespace

uint8_t RegisterHddSecurityNotify() {
  gArrival = Event::OnProtocol(kDriveSecurityArrivalGuid, OnHddSecurityProtocolNotify).value_or({});
  gFirstArrival = true;
  gArrival.Signal();
  return 0;
}

void PromptLockedHdds() {
  const auto logo = CaptureGraphicsScreen();
  const size_t drive_count = BuildHddSecurityTable();
  if (drive_count > 0 && !HasPrecheckSucceeded()) {
    for (HddSecurityDeviceRecord& drive : GetHddSecurityDevices()) {
      if (!NeedsPrompt(drive)) continue;
      drive.prompted = true;
      PromptHddPassword(drive);
    }
    ResetHddSecurityVariable(drive_count);
  }
  RestoreGraphicsScreen(logo);
}

void PromptHddPassword(HddSecurityDeviceRecord& drive) {
  DrainKeysBeforePrompt();
  SignalProtocolNotify(kBeforePromptGuid);
  UnlockDialog(drive).Run();
  SignalProtocolNotify(kAfterPromptGuid);
  ResetScreenBuffer();
  ClearTextConsole();
}

}  // namespace foyer
