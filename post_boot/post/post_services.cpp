#include "post_boot/post/post_services.h"

#include <algorithm>

#include "engine/state.h"
#include "engine/text_ui/post_message_area.h"
#include "platform/base/text.h"
#include "platform/uefi/services.h"
#include "post_boot/post/dialogs/info_box.h"
#include "post_boot/post/dialogs/menu.h"
#include "post_boot/post/dialogs/message_boxes.h"
#include "post_boot/post/dialogs/progress_box.h"
#include "post_boot/post/dialogs/text_entry.h"
#include "post_boot/post/post_flow.h"
#include "post_boot/post/post_state.h"
#include "post_boot/post/screen/image_drawing.h"
#include "post_boot/post/screen/progress_bar.h"
#include "post_boot/post/screen/text_console.h"
#include "post_boot/post/ui_override.h"

namespace foyer {
namespace {

// Runs a member of the board's override when there is one, else our own operation.
template <auto kOverrideMember, auto kOwn, typename... Arguments>
Status Overridable(Arguments... arguments) {
  const PostUiOverrideProtocol* const board_ui = FindPostUiOverride();
  return (board_ui ? board_ui->*kOverrideMember : kOwn)(arguments...);
}

template <auto kOverrideMember, auto kOwn, typename... Arguments>
Status Dialog(Arguments... arguments) {
  return gST->con_out ? Overridable<kOverrideMember, kOwn>(arguments...) : Status::NotReady;
}

Status CheckTextOutput() {
  if (!gPostTextAllowed) return Status::Unsupported;
  return gST->con_out ? Status::Success : Status::NotReady;
}

Status PostDisplayMessage(const char16_t* message) {
  if (const Status status = CheckTextOutput(); IsError(status)) return status;
  WritePostMessage(ViewOf(message), PostMessageEnd::NewLine);
  return Status::Success;
}

Status PostDisplayMessageAttr(const char16_t* message, PostMessageMode mode) {
  if (const Status status = CheckTextOutput(); IsError(status)) return status;
  if (mode != PostMessageMode::AtCursor) return Status::Unsupported;
  WritePostMessage(ViewOf(message), PostMessageEnd::InPlace);
  return Status::Success;
}

Status PostDrawTextAsImage(const char16_t* text, ptrdiff_t x, ptrdiff_t y, ImagePlacement placement,
                           efi::BltPixel foreground, efi::BltPixel background) {
  if (!gST->con_out) return Status::NotReady;
  if (!IsLogoShown()) return Status::Unsupported;
  return DrawTextAsImage(ViewOf(text), {placement, x, y}, foreground, background);
}

Status PostSwitchToTextScreen() {
  if (!gPostTextAllowed || !LocateGraphicsOutput() || !IsLogoShown()) return Status::Unsupported;
  DropLogo();
  InitTextConsole();
  return Status::Success;
}

Status PostSetCursorPosition(size_t column, size_t row) {
  if (column >= gScreenColumns || row >= gScreenRows) return Status::Unsupported;
  gPostMessageArea.cursor_column = column;
  gPostMessageArea.cursor_row = row;
  return Status::Success;
}

Status PostGetCursorPosition(size_t* column, size_t* row) {
  if (!column || !row) return Status::InvalidParameter;
  *column = std::min(gPostMessageArea.cursor_column, gScreenColumns - 1);
  *row = std::min(gPostMessageArea.cursor_row, gScreenRows - 1);
  return Status::Success;
}

size_t PostGetStatus() { return ToUnderlying(gPostStatus); }

Status PostSetAttribute(uint8_t attribute) {
  gPostTextAttribute = attribute;
  return Status::Success;
}

Status PostGetAttribute(uint8_t* attribute) {
  if (attribute) *attribute = gPostTextAttribute;
  return Status::Success;
}

using Override = PostUiOverrideProtocol;

}  // namespace

constinit PostServicesProtocol gPostServices = {
    .PostHandshake = PostHandshake,
    .PostDisplayMessage = PostDisplayMessage,
    .PostDisplayMessageAttr = PostDisplayMessageAttr,
    .PostDrawTextAsImage = PostDrawTextAsImage,
    .PostDisplayMessageBox = Dialog<&Override::DisplayMessageBox, PostMessageBoxText>,
    .PostSwitchToTextScreen = PostSwitchToTextScreen,
    .PostSetCursorPosition = PostSetCursorPosition,
    .PostGetCursorPosition = PostGetCursorPosition,
    .PostInitProgressBar = Overridable<&Override::InitProgressBar, InitProgressBar>,
    .PostUpdateProgressBar = Overridable<&Override::UpdateProgressBar, AdvanceProgressBar>,
    .PostGetStatus = PostGetStatus,
    .PostDisplayInfoBox = Dialog<&Override::DisplayInfoBox, PostInfoBoxText>,
    .PostSetAttribute = PostSetAttribute,
    .PostDisplayMenu = Dialog<&Override::DisplayMenu, PostMenuText>,
    .PostDisplayMessageBoxEx = Dialog<&Override::DisplayMessageBoxEx, PostDisplayMessageBoxText>,
    .PostDisplayProgressMessageBox = Dialog<&Override::DisplayProgressMessageBox, PostProgressMessageBoxText>,
    .PostGetAttribute = PostGetAttribute,
    .PostDisplayTextBox = Dialog<&Override::DisplayTextBox, PostTextBoxText>,
};

}  // namespace foyer
