#include "post_boot/post/boot_flow.h"

#include <algorithm>

#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/console_output.h"
#include "platform/base/byte_reader.h"
#include "platform/images/bmp.h"
#include "platform/protocols/picture_provider.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"
#include "post_boot/access/setup_password.h"
#include "post_boot/boot/launch.h"
#include "post_boot/post/dialogs/info_box.h"
#include "post_boot/post/hot_keys.h"
#include "post_boot/post/screen/image_drawing.h"

namespace foyer {
namespace {

using enum BootFlowCondition;

constexpr Guid kBeforeShellGuid = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;

constexpr BootFlowPage kMainPage{1, 0, 0x2714};
constexpr BootFlowPage kErrorPage{0xF00C, 0, 1};
constexpr BootFlowPage kRecoveryPage{0x40, 0, 1};
constexpr BootFlowPage kFlashUpdatePage{0x79, 0, 1};

// The provider hands over a BMP without its size. The size in its header is believed only as far as the
// memory map shows those bytes allocated; a picture that claims more is not shown.
void ShowProviderPicture(const uint8_t* file, size_t x, size_t y) {
  constexpr size_t kSizeEnd = 6;  // "BM" and the size of the file
  if (!file) return;
  ByteReader header(AllocatedBytesAt(file, kSizeEnd));
  const bool is_bmp = header.U8() == 'B' && header.U8() == 'M';
  const uint32_t claimed = header.U32();
  if (!header.ok()) return Log("The boot-flow picture is refused: it lies outside allocated memory");
  if (!is_bmp) return;
  const ByteSpan bytes = AllocatedBytesAt(file, claimed);
  if (bytes.size() < claimed) {
    return Log("The boot-flow picture is refused: it claims %u bytes, and only %u are allocated", claimed,
               bytes.size());
  }
  const auto picture = ConvertBmpToBlt32(bytes);
  if (!picture) return Log("The boot-flow picture cannot be shown: %r", picture.status());
  BlitImageAtPlacement(*picture,
                       {ImagePlacement::AtOffsets, static_cast<ptrdiff_t>(x), static_cast<ptrdiff_t>(y)});
}

Status BootFlowPictureCallback() {
  auto* const provider = LocateProtocol<PictureProviderProtocol>();
  if (!provider) return Status::NotFound;
  size_t x = 0;
  size_t y = 0;
  const uint8_t* file = nullptr;
  if (const Status status = provider->GetPicture(&x, &y, &file); IsError(status)) return status;
  ShowProviderPicture(file, x, y);
  return provider->PictureShown(provider);
}

Status BootHotKeyOption() {
  return gHotKeyBootOption ? BootLoadOption(*gHotKeyBootOption) : Status::NotFound;
}

Status EnterBootMenuHotKey() {
  const Flags<InstalledPassword> installed = GetInstalledPasswords();
  const bool refused =
      installed.Has(InstalledPassword::User) &&
      (!installed.Has(InstalledPassword::Administrator) || gSystemAccessLevel == AccessLevel::User);
  if (!refused) {
    gPostStatus = PostStatus::BootMenu;
    gEnterSetup = true;
  }
  return Status::Success;
}

Status RequestFastBoot() {
  gBootFlow = FastBoot;
  return Status::Success;
}

constexpr BootFlowEntry kBootFlowTable[] = {
    {.condition = Normal},
    {.condition = UpdateTool, .page = kMainPage},
    {.condition = UpdateToolAlternate, .page = kMainPage},
    {.condition = Error, .page = kErrorPage, .setup_only = true, .boot_removable = true},
    {.condition = Recovery, .page = kRecoveryPage, .boot_removable = true},
    {.condition = FlashUpdate, .page = kFlashUpdatePage, .boot_removable = true},
    {.condition = FirmwareUi, .page = kMainPage, .boot_removable = true},
    {.condition = Picture, .callback = BootFlowPictureCallback},
    {.condition = HotKeyBoot, .callback = BootHotKeyOption},
    {.condition = BootMenu, .callback = EnterBootMenuHotKey},
    {.condition = Oem},
    {.condition = Stop, .retry = true, .stop = true},
    {.condition = FastBoot, .boot_removable = true, .stop = true, .callback = RequestFastBoot},
};

// Null for a condition that the table does not know.
const BootFlowEntry* FindCurrentEntry() {
  BootFlowCondition condition = ReadVariableAs<BootFlowCondition>(kTpmBootFlowVariable).value_or(Normal);
  if (condition == Normal) condition = ReadBootFlowVariable();
  const BootFlowEntry* const entry = std::ranges::find(kBootFlowTable, condition, &BootFlowEntry::condition);
  return entry == std::end(kBootFlowTable) ? nullptr : entry;
}

// Asks for setup, if it has the page.
void BootFlowSelectControl(const BootFlowPage& wanted) {
  const auto found = std::ranges::find_if(gPageList, [&wanted](const PageRecord& page) {
    const PageIdRecord* const id = GetPageIdRecord(page);
    return id && id->form_class == wanted.form_class && id->subclass == wanted.subclass &&
           page.form_id == wanted.form;
  });
  if (found == gPageList.end()) return;
  gEnterSetup = true;
  gBootFlowJumpIndex = found - gPageList.begin();
}

void ShowBootFlowMessage(const BootFlowEntry& entry) {
  SetScreenMode(ScreenMode::Text);
  if (!gST->con_out) return;
  MatchConsoleToScreen();
  ClearScreen();
  ShowInfoBox({}, OwnText(entry.message), entry.message_seconds);
}

}  // namespace

Status ProcessBootFlowEntry(const BootFlowEntry& entry) {
  Status status = entry.callback ? entry.callback() : Status::Success;
  if (entry.setup_only) status = Status::Unsupported;
  if (entry.message != 0) ShowBootFlowMessage(entry);
  if (entry.page.form_class != 0) BootFlowSelectControl(entry.page);
  if (!entry.stop) return status;
  gEnterSetup = false;
  return Status::NotStarted;
}

Status ProcessBootFlow() {
  const BootFlowEntry* const entry = FindCurrentEntry();
  return entry ? ProcessBootFlowEntry(*entry) : Status::Success;
}

Status ProcessBootFlowFallback() {
  const BootFlowEntry* const entry = FindCurrentEntry();
  if (!entry) return Status::Success;
  if (entry->page.form_class != 0) {
    BootFlowSelectControl(entry->page);
    return Status::NotStarted;
  }
  if (entry->boot_removable) {
    BootFilePathOnAnyVolume(kRemovableMediaBootFile);
    SignalProtocolNotify(kBeforeShellGuid);
    BootFirmwareVolumeFile(kShellFileGuid);
  }
  return entry->retry ? Status::NotStarted : Status::Unsupported;
}

}  // namespace foyer
