#include "post_boot/post/dialogs/password_prompt.h"

#include <algorithm>

#include "engine/graphics_screen.h"
#include "engine/hooks.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/modal_loop.h"
#include "engine/text_ui/popups/popup_input.h"
#include "engine/text_ui/text_metrics.h"
#include "platform/uefi/protocol.h"
#include "post_boot/post/ui_override.h"

namespace foyer {
namespace {

constexpr size_t kFrame = PopupWindow::kFrame;
constexpr size_t kPaddedFrame = PopupWindow::kPaddedFrame;
constexpr size_t kTitleMargin = 6;
// Below the title: a row for a message, the entry line, another row for a message, and the frame.
constexpr size_t kRowsBelowTitle = 4;

// Every key counts here, so none that is queued is dropped.
Result<KeyRecord> WaitForKey() {
  auto* const keyboard = HandleProtocol<KeyCodeInputProtocol>(gST->console_in_handle);
  if (!keyboard) return Status::NotFound;
  KeyRecord key;
  while (IsError(keyboard->ReadKey(keyboard, &key))) {
    size_t index = 0;
    gBS->WaitForEvent(1, &keyboard->wait_for_key, &index);
  }
  return key;
}

void ShowLine(CellPosition at, size_t width, std::u16string_view text, TextAttribute colors) {
  FillArea({at.column, at.row, width, 1}, colors);
  DrawStringAt(at.column, at.row, CutToWidth(text, gScreenColumns - std::min(at.column, gScreenColumns)),
               colors);
  AddDirtyRows(at.row, at.row);
  FlushScreenLines();
}

Status EditPassword(std::span<char16_t> field, CellPosition at) {
  for (size_t length = 0;;) {
    ShowLine(at, field.size(), std::u16string(length, PopupInput::kMask), attribute::kBlueOnGrey);
    ShowConsoleCursor({at.column + std::min(length, field.size() - 1), at.row});
    const auto key = WaitForKey();
    if (!key) return key.status();
    if (key->character == u'\r') return Status::Success;
    if (key->scan_code == efi::ScanCode::Escape) return Status::Aborted;
    if (key->character == u'\b' && length > 0) field[--length] = 0;
    if (IsPrintableAscii(key->character) && length < field.size()) field[length++] = key->character;
    if (key->character == 0 && key->scan_code == efi::ScanCode::None) HookInputRejected();
  }
}

}  // namespace

CellPosition ShowPostMessageWindow(StringId title, size_t width) {
  if (const auto* const board_ui = FindPostUiOverride()) {
    CellPosition entry;
    board_ui->ShowMessageWindow(title, width, &entry.column, &entry.row);
    return entry;
  }
  SetScreenMode(ScreenMode::Text);
  MatchConsoleToScreen();
  ClearGraphicsScreen();
  FlushScreenLines();

  const std::u16string text = OwnText(title);
  CellRect window;
  window.width =
      std::min(std::max(width + kPaddedFrame, TextCellWidth(text) + kTitleMargin), gScreenColumns - kFrame);
  window.column = (gScreenColumns - window.width - kFrame) / 2;
  window.row = (gScreenRows - 1 - kRowsBelowTitle) / 2;
  const size_t title_width = window.width - kPaddedFrame + 1;
  const size_t title_rows =
      std::clamp<size_t>(WrapStringToWidth(text, title_width).size(), 1, window.row / 2);
  window.height = title_rows + kRowsBelowTitle;

  FillArea(window, attribute::kWhiteOnBlue);
  DrawBox(window);
  DrawMultiLineStringAt(window.column + kPaddedFrame / 2, window.row, title_width, title_rows, text,
                        attribute::kKeep);
  AddDirtyRows(window.row, window.bottom() - 1);
  FlushScreenLines();
  return {window.column + kPaddedFrame / 2, window.row + title_rows + 1};
}

void ShowPostErrorBox(size_t width, StringId message, CellPosition at, bool wait_for_enter) {
  if (const auto* const board_ui = FindPostUiOverride()) {
    return board_ui->ShowErrorBox(width, message, at.column, at.row, wait_for_enter);
  }
  const std::u16string text = OwnText(message);
  ShowLine(at, width, text, attribute::kWhiteOnBlue);
  if (!wait_for_enter) return;

  const KeyboardClaim claim;
  auto key = WaitForKey();
  while (key && key->character != u'\r') key = WaitForKey();
  ShowLine(at, TextCellWidth(text), {}, attribute::kWhiteOnBlue);
}

Status ReadPostPassword(std::span<char16_t> buffer, CellPosition at) {
  std::ranges::fill(buffer, 0);
  if (buffer.size() <= 1) return Status::InvalidParameter;
  const std::span<char16_t> field = buffer.first(buffer.size() - 1);
  const KeyboardClaim claim;
  if (const auto* const board_ui = FindPostUiOverride()) {
    return board_ui->ReadPassword(field.data(), field.size(), at.column, at.row, nullptr);
  }
  const Status status = EditPassword(field, at);
  HideConsoleCursor();
  if (gST->con_in) gST->con_in->Reset(gST->con_in, false);
  if (IsError(status)) Wipe(buffer.data(), buffer.size_bytes());
  return status;
}

}  // namespace foyer
