// The flash driver. The running firmware's copy vouches for an update; the update's own copy then writes it.
#include <string>

#include "board/flash/flash_chip.h"
#include "board/flash/signed_capsule.h"
#include "build_settings.h"
#include "platform/firmware_version.h"
#include "platform/protocols/bios_flash.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace board {
namespace {

constexpr uint32_t kSuccess = 0;
constexpr uint32_t kFailure = 1;
constexpr size_t kVersionPartLength = 2;
// Each report redraws the screen, which takes longer than writing a block.
constexpr uint32_t kBlocksPerReport = 8;

const std::string major_version(kFirmwareVersion, kVersionPartLength);
uint32_t options;
uint32_t remaining_blocks;
BiosFlashInfo info{.major_version = major_version.c_str(),
                   .minor_version = kFirmwareVersion + kVersionPartLength,
                   .build_date = settings::kBuildDate,
                   .options = &options,
                   .remaining = &remaining_blocks,
                   .model = settings::kModel,
                   .error = ""};

uint32_t Fail(const char* error) {
  Log("Flash: %a", error);
  info.error = error;
  return kFailure;
}

// The caller notes the counter before it calls Flash.
void ResetProgress() { remaining_blocks = static_cast<uint32_t>(kFlashChipSize / kFlashBlockSize); }

CapsuleVerdict Check(const void* buffer) {
  return CheckCapsule(buffer, {settings::kModel, kFlashChipSize, kUpdateKey});
}

uint32_t Verify(const void* buffer, BiosFlashProtocol::Progress, uint32_t, BiosFlashProtocol*) {
  ResetProgress();
  const CapsuleVerdict verdict = Check(buffer);
  return verdict.error ? Fail(verdict.error) : kSuccess;
}

uint32_t Flash(const void* buffer, BiosFlashProtocol::Progress progress, uint32_t) {
  ResetProgress();
  const CapsuleVerdict verdict = Check(buffer);
  if (verdict.error) return Fail(verdict.error);
  for (size_t offset = 0; offset < kFlashChipSize; offset += kFlashBlockSize) {
    if (const char* error = WriteFlashBlock(offset, verdict.image.subspan(offset, kFlashBlockSize)))
      return Fail(error);
    if (--remaining_blocks % kBlocksPerReport == 0 && progress) progress();
  }
  Log("Flash: wrote version %a", kFirmwareVersion);
  return kSuccess;
}

Status Start(efi::Handle image) {
  static BiosFlashProtocol protocol{.revision = 1, .info = &info, .Flash = Flash, .Verify = Verify};
  ResetProgress();
  Log("Flash: driver of version %a started", kFirmwareVersion);
  return InstallProtocol(image, protocol);
}

}  // namespace
}  // namespace board

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) { return board::Start(image); }
