#include "engine/text_ui/popups/popup_input.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/strings/escape_sequences.h"
#include "engine/text_ui/text_metrics.h"
#include "platform/base/byte_reader.h"

namespace foyer {
namespace {

// The EFI_KEY codes of Caps Lock, Num Lock and Scroll Lock.
constexpr uint32_t kLockKeys[] = {0x1F, 0x55, 0x67};
// Where a key record's board data holds that code.
constexpr size_t kKeyCodeOffset = 3;

// Keys that type nothing and are no mistake either.
bool IsSilentKey(const KeyRecord& key) {
  if (key.character != 0 && key.character != u'\r') return false;
  const uint32_t code = ByteReader(ByteSpan(key.board_data)).Skip(kKeyCodeOffset).U32();
  return std::ranges::count(kLockKeys, code) != 0 ||
         (key.scan_code == efi::ScanCode::None && key.character == 0);
}

// Characters that were typed and removed again lie behind the text's end.
void WipeText(std::u16string& text) {
  text.resize(text.capacity());
  Wipe(text.data(), text.size() * sizeof(char16_t));
}

}  // namespace

PopupInput::PopupInput(std::u16string_view prompt, std::u16string_view text, size_t max_length,
                       InputMode mode)
    : PopupWindow(StripEscapeSequences(prompt)), max_length_(max_length), mode_(mode) {
  // With room for the longest text from the start, no reallocation leaves a part of a password behind.
  text_.reserve(max_length);
  backup_.reserve(max_length);
  text_ = text.substr(0, max_length);
  backup_ = text_;

  const size_t wanted = std::max({TextCellWidth(title()), max_length, size_t{1}}) + kPaddedFrame;
  const size_t width = std::min(wanted, gScreenColumns - kScreenMargin);
  const size_t text_rows = std::max<size_t>(1, (max_length + width - kFrame - 1) / (width - kFrame));
  prompt_rows_ = std::max<size_t>(1, WrapStringToWidth(title(), width - kPaddedFrame).size());
  SetDimensions(width, prompt_rows_ + text_rows + 1);
}

PopupInput::~PopupInput() {
  WipeText(text_);
  WipeText(backup_);
  RestoreScreen(std::move(saved_screen_));
}

std::u16string PopupInput::ShownText() const {
  return mode_ == InputMode::Password ? std::u16string(text_.size(), kMask) : text_;
}

void PopupInput::Draw() {
  if (!saved_screen_) saved_screen_ = SaveScreen();
  Center();
  const CellRect& box = bounds();
  const size_t prompt_rows = std::min(prompt_rows_, box.height - kFrame);
  DrawShadowedBox(box, colors());
  DrawMultiLineStringAt(box.column + kPaddedFrame / 2, box.row, box.width - kPaddedFrame, prompt_rows,
                        title(), attribute::kKeep);

  // Breaking at blanks may take more rows than there are; the end, where the user types, stays in sight.
  const std::vector<std::u16string> lines = WrapStringToWidth(ShownText(), box.width - kFrame);
  const size_t shown = std::min(lines.size(), box.height - prompt_rows - 1);
  for (size_t i = 0; i < shown; ++i) {
    DrawStringAt(box.column + 1, box.row + prompt_rows + i, lines[lines.size() - shown + i], colors());
  }
  AddDirtyRows(box.row, box.bottom());
}

void PopupInput::HandleKey(const KeyRecord& key) {
  state_ = State::Editing;
  switch (MapKeyToAction(key)) {
    case UiAction::Left:
    case UiAction::Right:
    case UiAction::Up:
    case UiAction::Down:
    case UiAction::Tab:
      break;
    case UiAction::Select:
      backup_ = text_;
      state_ = State::Confirmed;
      break;
    case UiAction::Backspace:
      if (!text_.empty()) text_.pop_back();
      break;
    case UiAction::Escape:
      text_ = backup_;
      state_ = State::Cancelled;
      break;
    default:
      Type(key);
  }
}

void PopupInput::Type(const KeyRecord& key) {
  if (IsSilentKey(key)) return;
  const bool admitted = mode_ == InputMode::Plain ? key.character >= u' ' : IsPrintableAscii(key.character);
  if (admitted && text_.size() < max_length_) {
    text_.push_back(key.character);
  } else {
    HookInputRejected();
  }
}

}  // namespace foyer
