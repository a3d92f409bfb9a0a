#include "frontend/tools/screen_capture.h"

#include <cstring>

#include "engine/strings/hii_strings.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"
#include "frontend/setup_state.h"
#include "frontend/tools/drive_list.h"
#include "frontend/tools/tool_popup.h"
#include "platform/base/format.h"
#include "platform/base/scope.h"
#include "platform/uefi/log.h"
#include "platform/uefi/services.h"
#include "post_boot/upcalls.h"
#include "strings/common.h"
#include "strings/tools.h"
#include "toolkit/app/application.h"
#include "toolkit/app/compositor.h"
#include "toolkit/app/frame_buffer.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

struct [[gnu::packed]] BmpFileHeader {
  char signature[2] = {'B', 'M'};
  uint32_t file_size = 0;
  uint16_t reserved[2] = {};
  uint32_t pixel_offset = sizeof(BmpFileHeader);
  uint32_t info_size = 40;
  int32_t width = 0;
  int32_t height = 0;  // Positive: the rows go from the bottom up.
  uint16_t planes = 1;
  uint16_t bits_per_pixel = 32;
  uint32_t compression = 0;
  uint32_t pixel_bytes = 0;
  int32_t horizontal_resolution = 0;
  int32_t vertical_resolution = 0;
  uint32_t colours_used = 0;
  uint32_t important_colours = 0;
};
static_assert(sizeof(BmpFileHeader) == 54);

// The year of the file name counts from this one.
constexpr uint16_t kNameEpoch = 2000;
constexpr std::u16string_view kStampFormat = u"%02d%02d%02d%02d%02d%02d.BMP";

// Where F12 was pressed, which the capture returns to.
struct CaptureReturn {
  GuiNode* page = nullptr;
  const GuiNodeDescriptor* focus = nullptr;
  // A message box or a question was waiting there. The boxes of the capture use the same popup, so what it
  // showed is put back.
  bool over_message_box = false;
  ConfirmPopupContent popup;
  bool dialog_open = false;
};
CaptureReturn gCaptureReturn;
// The message about a missing drive is open.
bool gCaptureBusy = false;

void ReturnFromCapture() {
  gDialogOpen = gCaptureReturn.dialog_open;
  if (gCaptureReturn.over_message_box) {
    RestoreConfirmPopup(gCaptureReturn.popup);
    ActivatePage(CurrentRun().gConfirmPopupRoot.get(), nullptr);
    return;
  }
  ActivatePage(gCaptureReturn.page, gCaptureReturn.focus);
}

// Reports the outcome over what F12 was pressed on, and goes back there.
void Report(StringId title, StringId message) {
  ReturnFromCapture();
  ShowMessageBoxTokens(title, message, MessageBoxType::Ok, nullptr);
  ReturnFromCapture();
}

void SaveToDrive(size_t drive) {
  efi::Time now{};
  gRT->GetTime(&now, nullptr);
  const std::u16string stamp =
      Format(kStampFormat, now.year - kNameEpoch, now.month, now.day, now.hour, now.minute, now.second);
  const std::u16string drive_name = gDriveList.usb_names[drive];
  bool created = false;
  Status status = Status::Success;
  {
    Result<File> file = gDriveList.OpenFileByPath(drive_name + stamp, efi::FileMode::Create);
    created = static_cast<bool>(file);
    status = created ? WriteScreenBmp(*file, gScreenCopy) : file.status();
    // Part of a picture is no picture: it would only take the room that the next attempt needs.
    if (created && IsError(status)) file->Delete();
  }
  FreeDriveList();
  HideCapturePopup();
  if (!created) {
    Log("Foyer: cannot create the screen capture on %s: %r", drive_name.c_str(), status);
    return Report(str::kCaptureFailed, str::kCaptureNotCreated);
  }
  if (IsError(status)) {
    Log("Foyer: cannot write the screen capture on %s: %r", drive_name.c_str(), status);
    return Report(str::kCaptureFailed, str::kCaptureNotWritten);
  }
  const std::u16string saved =
      Format(u"%s %s%s", HiiText(gOwnHiiHandle, str::kCaptureSavedIn), drive_name, stamp);
  ReturnFromCapture();
  ShowMessageBoxTokenTitle(str::kCaptureSaved, saved, MessageBoxType::Ok, nullptr);
  ReturnFromCapture();
}

bool EscapePressed() { return GetGuiApplication().GetKeyRecord().scan_code == efi::ScanCode::Escape; }

void SaveScreenCapture(GuiNodeDescriptor& list, int32_t selection) {
  if (selection == kListFill) {
    list.vendor.list_texts = gDriveList.usb_labelled_names;
    list.vendor.list_index = 0;
    return;
  }
  if (selection == kListLeft) {
    if (EscapePressed()) CloseCapturePopup();
    return;
  }
  if (selection < 0 || static_cast<size_t>(selection) >= gDriveList.usb_count()) return;
  SaveToDrive(static_cast<size_t>(selection));
}

// The root hears the Esc that no element of the popup used.
void OnCapturePopupKey(GuiNodeDescriptor&, const BoundValue&) {
  if (EscapePressed() && CurrentRun().gCapturePopupRoot && gShownTree == CurrentRun().gCapturePopupRoot.get())
    CloseCapturePopup();
}

void OnCancel(GuiNodeDescriptor&, const BoundValue&) { CloseCapturePopup(); }

const std::vector<GuiNodeTemplate> kCaptureTable = ListPopupTable({.root_kind = ElementKind::EscReceiver,
                                                                   .root_handler = OnCapturePopupKey,
                                                                   .title = str::kCaptureChooseDrive,
                                                                   .list_kind = ElementKind::LeavableList,
                                                                   .cancel = OnCancel});

}  // namespace

Status WriteScreenBmp(const File& file, const gfx::Bitmap& screen) {
  const size_t pixel_count = static_cast<size_t>(screen.width()) * static_cast<size_t>(screen.height());
  const size_t pixel_bytes = pixel_count * sizeof(gfx::Pixel);
  Result<PoolBuffer> image = PoolBuffer::Allocate(sizeof(BmpFileHeader) + pixel_bytes);
  if (!image || screen.empty()) return Status::OutOfResources;

  BmpFileHeader header;
  header.file_size = static_cast<uint32_t>(image->size());
  header.width = screen.width();
  header.height = screen.height();
  header.pixel_bytes = static_cast<uint32_t>(pixel_bytes);
  std::memcpy(image->data(), &header, sizeof header);
  uint8_t* out = image->data() + sizeof header;
  const size_t row_bytes = static_cast<size_t>(screen.width()) * sizeof(gfx::Pixel);
  for (int y = screen.height() - 1; y >= 0; --y, out += row_bytes) std::memcpy(out, screen.row(y), row_bytes);
  return WriteFileAtStart(file, image->span());
}

void BuildCapturePopup() {
  RebuildToolPopup(CurrentRun().gCapturePopupRoot, kCaptureTable, kListPopupSheet);
  GuiNode& list = ToolPopupNode(*CurrentRun().gCapturePopupRoot, ListPopupRole::List);
  list.value_kind = ValueKind::OptionList;
  list.wants_events = true;
  list.descriptor->vendor.list_callback = SaveScreenCapture;
}

void HideCapturePopup() {
  if (!CurrentRun().gCapturePopupRoot) return;
  if (CView* view = CurrentRun().gCapturePopupRoot->view.get()) {
    view->SendToBack();
    view->RequestRedraw();
  }
}

void CloseCapturePopup() {
  FreeDriveList();
  HideCapturePopup();
  ReturnFromCapture();
}

void HotKeyScreenCapture() {
  SetupRun& run = CurrentRun();
  if (gCaptureBusy || (run.gCapturePopupRoot && gShownTree == run.gCapturePopupRoot.get())) return;
  const GuiNode* message_box = run.gConfirmPopupRoot.get();
  const bool over_message_box = message_box && gShownTree == message_box;
  gCaptureReturn = {.page = gShownTree,
                    .focus = over_message_box ? nullptr : run.gCurrentFocus,
                    .over_message_box = over_message_box,
                    .popup = GetConfirmPopupContent(),
                    .dialog_open = gDialogOpen};

  if (IsError(RefreshDriveList()) || gDriveList.usb_count() == 0) {
    FreeDriveList();
    {
      const ScopedValue busy(gCaptureBusy, true);
      ShowMessageBoxTokens(str::kCaptureFailed, str::kCaptureNoDrive, MessageBoxType::Ok, nullptr);
    }
    ReturnFromCapture();
    return;
  }
  gScreenCopy = GetFrameBuffer().CopyScreen();
  // A list chosen from while a dialog is open would end that dialog's loop, and so answer a box under the
  // popup; the popup is no dialog, and the state comes back with the page.
  gDialogOpen = false;
  BuildCapturePopup();
  ActivatePage(run.gCapturePopupRoot.get(), nullptr);
}

}  // namespace foyer
