#include "update/bios_update.h"

#include "engine/strings/hii_strings.h"
#include "platform/base/format.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "strings/update.h"
#include "update/image/capsule.h"
#include "update/image/volume_search.h"

namespace foyer {
namespace {

// Lets the write be seen whole before the success message covers it.
constexpr Duration kSettleAfterWrite = Milliseconds(500);

void IgnoreProgress() {}

// The one write under way; Flash reports to a function without context.
struct Progress {
  UpdateDialogs* dialogs = nullptr;
  const uint32_t* counter = nullptr;
  uint32_t initial = 0;
} gProgress;

void ReportProgress() {
  if (!gProgress.dialogs || !gProgress.counter) return;
  const uint32_t done = gProgress.initial - *gProgress.counter;
  if (done > gProgress.initial) return;
  gProgress.dialogs->ShowProgress(done, gProgress.initial);
}

std::u16string Text(StringId id) { return OwnText(id); }

// The info block is packed, so its texts are copied out before anything binds to them.
std::u16string DescribeImage(const BiosFlashInfo& info) {
  const char *model = info.model, *major = info.major_version, *minor = info.minor_version,
             *date = info.build_date;
  return Format(Text(str::kBiosInformation), Text(str::kBiosInformationHeading), model, major, minor, date);
}

}  // namespace

BiosFlashProtocol* FindFlashInterface() { return LocateProtocol<BiosFlashProtocol>(); }

Status VerifyBiosImage(BiosFlashProtocol& flash, ByteSpan buffer) {
  if (flash.info && flash.info->options) *flash.info->options = BiosFlashProtocol::kOptions;
  const uint32_t verdict = flash.Verify(buffer.data(), IgnoreProgress, BiosFlashProtocol::kMode, &flash);
  return verdict == 0 ? Status::Success : Status::Unsupported;
}

FlashSession::~FlashSession() {
  if (!written_) Restore();
}

ImageRefusal FlashSession::Prepare() {
  // Nothing that the buffer holds runs before the firmware that is running now has checked all of it.
  resident_ = FindFlashInterface();
  const auto declared = DeclaredBytes(buffer_);
  if (!resident_ || !declared || IsError(VerifyBiosImage(*resident_, buffer_))) {
    Log("Update: the running firmware does not vouch for the image");
    return ImageRefusal::NotProper;
  }

  VolumeSearch search;
  const auto driver =
      search.FindFfsSection(SkipCapsuleHeader(*declared), kFlashDriverFile, efi::SectionType::Pe32);
  if (!driver) {
    Log("Update: the image carries no flash driver: %r", driver.status());
    return ImageRefusal::NotUefi;
  }

  resident_handles_ = LocateHandles<BiosFlashProtocol>();
  for (const efi::Handle handle : resident_handles_) UninstallProtocol(handle, *resident_);
  Status status = gBS->LoadImage(false, gImageHandle, nullptr, driver->data(), driver->size(), &image_);
  if (!IsError(status)) status = gBS->StartImage(image_, nullptr, nullptr);
  loaded_ = FindFlashInterface();
  if (IsError(status) || !loaded_) {
    Log("Update: the image's flash driver did not start: %r", status);
    Restore();
    return ImageRefusal::NotUefi;
  }
  if (IsError(VerifyBiosImage(*loaded_, buffer_))) {
    Log("Update: the image's own flash driver refuses it");
    Restore();
    return ImageRefusal::NotProper;
  }
  return ImageRefusal::None;
}

Status FlashSession::Write(UpdateDialogs& dialogs, std::u16string& reason) {
  if (!loaded_) {
    reason = Text(str::kUpdatingFailed);
    return Status::NotFound;
  }
  dialogs.ShowWriting();
  BiosFlashInfo& info = *loaded_->info;
  gProgress = {&dialogs, info.remaining, info.remaining ? *info.remaining : 0};
  if (info.options) *info.options = BiosFlashProtocol::kOptions;
  const uint32_t result = loaded_->Flash(buffer_.data(), ReportProgress, BiosFlashProtocol::kMode);
  gProgress = {};
  if (result != 0) {
    const char* error = info.error ? info.error : "";
    reason = Format(u"%a", error);
    Log("Update: writing failed: %a", error);
    return Status::Unsupported;
  }
  written_ = true;
  Stall(kSettleAfterWrite);
  return Status::Success;
}

// The image's driver goes, and the running firmware's comes back where it was.
void FlashSession::Restore() {
  if (image_) {
    for (const efi::Handle handle : LocateHandles<BiosFlashProtocol>())
      if (auto* other = HandleProtocol<BiosFlashProtocol>(handle); other && other != resident_)
        UninstallProtocol(handle, *other);
    gBS->UnloadImage(image_);
    image_ = nullptr;
  }
  loaded_ = nullptr;
  // A handle that lost its last protocol is gone, and the interface then comes back on a new one.
  for (efi::Handle handle : resident_handles_)
    if (!HandleProtocol<BiosFlashProtocol>(handle) && IsError(InstallProtocol(handle, *resident_)))
      InstallProtocol(*resident_);
  resident_handles_.clear();
}

UpdateOutcome UpdateFromFile(ByteSpan buffer, UpdateDialogs& dialogs) {
  FlashSession session(buffer);
  switch (session.Prepare()) {
    case ImageRefusal::NotProper:
      dialogs.Tell(str::kUpdateToolName, Text(str::kNotProperBios));
      return UpdateOutcome::Refused;
    case ImageRefusal::NotUefi:
      dialogs.Tell(str::kUpdateToolName, Text(str::kNotUefiBios));
      return UpdateOutcome::Refused;
    case ImageRefusal::None:
      break;
  }
  dialogs.ShowImageInfo(session.image_info());
  if (!dialogs.Confirm(str::kUpdateQuestionTitle, DescribeImage(session.image_info())))
    return UpdateOutcome::Declined;
  std::u16string reason;
  if (IsError(session.Write(dialogs, reason))) {
    dialogs.Tell(str::kBiosUpdateFailed, reason);
    return UpdateOutcome::Failed;
  }
  return UpdateOutcome::Written;
}

UpdateOutcome UpdateFromCapsule(ByteSpan buffer, UpdateDialogs& dialogs) {
  FlashSession session(buffer);
  std::u16string reason;
  if (!buffer.empty() && session.Prepare() == ImageRefusal::None && !IsError(session.Write(dialogs, reason)))
    return UpdateOutcome::Written;
  dialogs.Tell(str::kUpdateNoTitle, Text(str::kUpdateFailed));
  return UpdateOutcome::Failed;
}

}  // namespace foyer
