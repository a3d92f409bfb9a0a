// The security state of an ATA drive, for host tests and for the test driver that locks a disk of the
// emulator.
#pragma once

#include <string_view>

#include "platform/protocols/drive_security.h"

namespace fake {

// Answers the drive security protocol from a small state in memory: two password fingerprints, a
// lock, a freeze and a count of tries. The protocol's entries capture nothing and find the drive
// again through `Of`.
class LockableDrive : public foyer::DriveSecurityProtocol {
 public:
  using Kind = foyer::DrivePasswordKind;
  using Status = efi::Status;

  // It starts locked when it has a user password.
  constexpr LockableDrive(std::string_view model, std::string_view user, std::string_view master,
                          foyer::DriveBus drive_bus = foyer::DriveBus::Ahci)
      : DriveSecurityProtocol{
            .GetState = [](Self* self,
                           efi::Flags<foyer::DriveState>* state) { return Of(self).Report(*state); },
            .SetPassword = [](Self* self, Kind kind, const char* text,
                              uint16_t) { return Of(self).Set(kind, text); },
            .Unlock = [](Self* self, Kind kind, const char* text) { return Of(self).TryUnlock(kind, text); },
            .DisablePassword = [](Self* self, Kind kind,
                                  const char* text) { return Of(self).Disable(kind, text); },
            .PrepareForBoot = [](Self* self) { return Of(self).frozen = true, Status::Success; },
            .reserved = nullptr,
            .GetPasswordFlags =
                [](Self* self, efi::Flags<foyer::DrivePasswordFlag>* flags) {
                  return Of(self).Report(*flags);
                },
            .bus = drive_bus,
            .drive_count = nullptr,
            .drive_table = nullptr,
            .identify_data = &identify_,
        },
        locked(!user.empty()),
        user_(Fingerprint(user)),
        master_(Fingerprint(master)) {
    // ATA identify strings swap the two characters of each 16-bit word: a model `AB` puts A at
    // byte 55 and B at byte 54.
    for (size_t i = 0; i < model.size(); ++i)
      identify_[kModelOffset + (i ^ 1)] = static_cast<uint8_t>(model[i]);
  }

  bool HasUserPassword(std::string_view text) const { return user_ == Fingerprint(text); }

  bool locked;
  // Set by PrepareForBoot and not cleared by any method here; from then on passwords can be
  // neither tried, set nor disabled.
  bool frozen = false;
  // Goes down with each wrong password given to TryUnlock; a right one does not restore it.
  int attempts_left = 5;

 private:
  static constexpr size_t kModelOffset = 54;

  static LockableDrive& Of(Self* self) { return *static_cast<LockableDrive*>(self); }

  // A drive keeps its passwords out of the machine's memory, which a test may search.
  static constexpr uint64_t Fingerprint(std::string_view text) {
    // An empty text gives 0, which therefore stands for no password. `ab` gives 97 * 131 + 98 =
    // 12805.
    uint64_t sum = 0;
    for (const char c : text) sum = sum * 131 + static_cast<uint8_t>(c);
    return sum;
  }

  uint64_t& Password(Kind kind) { return kind == Kind::User ? user_ : master_; }
  bool Takes(Kind kind, const char* text) {
    // The test for zero keeps an empty text from matching a password that is not set.
    return Password(kind) != 0 && Password(kind) == Fingerprint(text);
  }

  Status Report(efi::Flags<foyer::DriveState>& state) const {
    using foyer::DriveState;
    // Assigned, not added, so flags that the caller had in `state` are dropped.
    state = DriveState::Supported;
    state.Set(DriveState::Enabled, user_ != 0);
    state.Set(DriveState::Locked, locked);
    state.Set(DriveState::Frozen, frozen);
    state.Set(DriveState::AttemptsExpired, attempts_left == 0);
    return Status::Success;
  }

  Status Report(efi::Flags<foyer::DrivePasswordFlag>& flags) const {
    flags = {};
    flags.Set(foyer::DrivePasswordFlag::UserSet, user_ != 0);
    flags.Set(foyer::DrivePasswordFlag::MasterSet, master_ != 0);
    return Status::Success;
  }

  Status TryUnlock(Kind kind, const char* text) {
    // Refused before the password is looked at, so a frozen drive uses up no tries. After five
    // wrong ones even the right password fails.
    if (frozen || attempts_left == 0) return Status::DeviceError;
    if (!Takes(kind, text)) return --attempts_left, Status::DeviceError;
    locked = false;
    return Status::Success;
  }

  Status Set(Kind kind, const char* text) {
    // Setting asks for no old password, only for a drive that is unlocked and not frozen.
    if (frozen || locked) return Status::DeviceError;
    Password(kind) = Fingerprint(text);
    return Status::Success;
  }

  Status Disable(Kind kind, const char* text) {
    // Either password may be given, but it is the user password that goes. Set still refuses a
    // frozen or locked drive.
    return Takes(kind, text) ? Set(Kind::User, "") : Status::DeviceError;
  }

  uint64_t user_;
  uint64_t master_;
  uint8_t identify_[kIdentifySize] = {};
};

}  // namespace fake
