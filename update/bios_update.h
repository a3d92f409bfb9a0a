// Carrying a firmware image to the flash chip: the running firmware vouches for it first, and only then is
// the flash driver that the image carries started and asked to write it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/protocols/bios_flash.h"
#include "platform/uefi/types.h"

namespace foyer {

// What the tool says and asks while it updates. The tool's page gives it its screens.
class UpdateDialogs {
 public:
  virtual ~UpdateDialogs() = default;
  // True for Yes.
  virtual bool Confirm(StringId title, std::u16string_view question) = 0;
  virtual void Tell(StringId title, std::u16string_view text) = 0;
  // The write begins: from now on the page takes no input.
  virtual void ShowWriting() = 0;
  virtual void ShowProgress(uint32_t done, uint32_t total) = 0;
  // The identity of the image that is about to be written.
  virtual void ShowImageInfo(const BiosFlashInfo& info) = 0;
};

enum class ImageRefusal : uint8_t {
  None,
  NotProper,  // The running firmware does not vouch for it, or its own driver does not.
  NotUefi,    // Vouched for, but its flash driver is missing or does not start.
};

// One image on its way to the chip. Until it has been written, the flash driver of the running firmware is
// the one installed again when the session ends.
class FlashSession {
 public:
  explicit FlashSession(ByteSpan buffer) : buffer_(buffer) {}
  FlashSession(const FlashSession&) = delete;
  FlashSession& operator=(const FlashSession&) = delete;
  ~FlashSession();

  // Has the running firmware verify the whole buffer, then starts the image's own flash driver, which must
  // verify it too.
  ImageRefusal Prepare();
  // Of the image's driver, after Prepare.
  const BiosFlashInfo& image_info() const { return *loaded_->info; }

  // Writes the image with its own driver, showing progress. On failure `reason` says why.
  Status Write(UpdateDialogs& dialogs, std::u16string& reason);

 private:
  void Restore();

  ByteSpan buffer_;
  BiosFlashProtocol* resident_ = nullptr;
  std::vector<efi::Handle> resident_handles_;
  efi::Handle image_ = nullptr;
  BiosFlashProtocol* loaded_ = nullptr;
  bool written_ = false;
};

// The flash driver that is installed now, if any.
BiosFlashProtocol* FindFlashInterface();

// A flash driver's verdict on the whole buffer: Success, or Unsupported.
Status VerifyBiosImage(BiosFlashProtocol& flash, ByteSpan buffer);

enum class UpdateOutcome : uint8_t { Written, Refused, Declined, Failed };

// The road of a file from a drive, or of a download, from the question to the written chip. The caller runs
// the success sequence after Written.
UpdateOutcome UpdateFromFile(ByteSpan buffer, UpdateDialogs& dialogs);
// The capsule of the flash-update boot mode: no questions, and one message for every failure.
UpdateOutcome UpdateFromCapsule(ByteSpan buffer, UpdateDialogs& dialogs);

}  // namespace foyer
