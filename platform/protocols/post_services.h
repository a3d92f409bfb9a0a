// How the boot manager hands the machine to Foyer, and how any driver talks to the user during POST.
#pragma once

#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/protocols/simple_text_input.h"

namespace foyer {

// Where a picture goes. An offset counts from the edge that the name mentions, and is ignored on an axis on
// which the picture is centred. Any other value places the picture at the offsets.
enum class ImagePlacement : uint32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleRight = 3,
  BottomRight = 4,
  BottomCenter = 5,
  BottomLeft = 6,
  MiddleLeft = 7,
  Center = 8,  // A small picture sits somewhat above the middle.
  AtOffsets = 9,
};

// The buttons in the low four bits, the alignment of the message in the next four.
enum class MessageBoxType : uint32_t {
  None = 0,
  Ok = 1,
  OkCancel = 2,
  YesNo = 3,
  Custom = 4,
  Progress = 5,
  AlignLeft = 0x10,
  AlignRight = 0x20,
};
constexpr MessageBoxType ButtonsOf(MessageBoxType type) { return MessageBoxType{ToUnderlying(type) & 0x0F}; }
constexpr MessageBoxType AlignmentOf(MessageBoxType type) {
  return MessageBoxType{ToUnderlying(type) & 0xF0};
}

// A colour scheme, to which `ClearScreen` may be added.
enum class MessageBoxStyle : uint32_t {
  Normal = 0,    // White on blue, as is any value not named here.
  Light = 1,     // Blue on grey.
  Success = 3,   // White on green.
  Error = 4,     // White on red.
  Critical = 5,  // White on red.
  Muted = 6,     // White on grey.
  Inactive = 7,  // White on grey.
  ClearScreen = 0x1000,
};

enum class ProgressBoxAction : uint8_t { Open = 1, Update = 2, Close = 3 };

enum class PostMessageMode : size_t { AtCursor = 1 };

struct PostKey {
  efi::ScanCode scan_code = efi::ScanCode::None;
  char16_t character = 0;
  Flags<efi::ShiftState> shift_state = {};

  constexpr bool operator==(const PostKey&) const = default;
};
static_assert(sizeof(PostKey) == 8);

enum class PostMenuItemKind : uint8_t {
  Normal = 0,
  Inactive = 1,  // Shown grey, and skipped.
  Hidden = 2,    // Not shown; its key chooses it.
  EndKey = 3,    // Not shown; its key leaves the menu, and Esc then does not.
};

struct PostMenuItem {
  // Two string ids stand for no text.
  static constexpr StringId kSeparator = 0;
  static constexpr StringId kUnusable = 1;  // The menu makes such an item Hidden.

  StringId text = kSeparator;
  uint16_t reserved = 0;
  PostKey key = {};
  uint64_t user_data = 0;
  // When set, choosing the item calls it and the menu stays open. `menu` is the caller's array of items,
  // whose texts it may change; `value` is 0.
  void (*callback)(uint64_t user_data, PostMenuItem* menu, uint16_t* item_index, uint64_t value) = nullptr;
  PostMenuItemKind kind = PostMenuItemKind::Normal;
};
static_assert(offsetof(PostMenuItem, user_data) == 16 && sizeof(PostMenuItem) == 40);

// What a field takes; any value not named here takes every character.
enum class TextBoxInput : uint8_t { Any = 0, Digits = 1, Letters = 2, LettersAndDigits = 3, Validated = 4 };

struct PostTextBoxItem {
  StringId prompt = 0;
  uint8_t max_length = 0;
  TextBoxInput input = TextBoxInput::Any;
  uint8_t masked = 0;
  char16_t* value = nullptr;  // In and out; room for `max_length` characters and a NUL.
};
static_assert(sizeof(PostTextBoxItem) == 16);

// Whether a Validated field that holds `text` may take `character`.
using TextBoxValidator = bool (*)(uint16_t field, char16_t character, const char16_t* text);

// The dialogs, which a PostUiOverrideProtocol offers as well. A button is counted from 0; Esc answers 1.
using MessageBoxFunction = Status(const char16_t* title, const char16_t* message, MessageBoxType type,
                                  uint8_t* button);
// `labels`, for a Custom box, are four at most of Foyer's own strings. A key of `end_keys` also ends the box.
using MessageBoxExFunction = Status(const char16_t* title, const char16_t* message, const char16_t* legend,
                                    MessageBoxStyle style, MessageBoxType type, const StringId* labels,
                                    uint16_t label_count, const PostKey* end_keys, uint16_t end_key_count,
                                    uint8_t* button, PostKey* ending_key);
// Returns at once. Unless `seconds` is 0, `timer` is the event that closes the box; it may be signalled
// early.
using InfoBoxFunction = Status(const char16_t* title, const char16_t* message, size_t seconds,
                               efi::Event* timer);
// `selection` is the item to start on, and the item chosen. Aborted when the user leaves the menu.
using MenuFunction = Status(HiiHandle strings, StringId title, StringId legend, PostMenuItem* items,
                            uint16_t count, uint16_t* selection);
// Open fills `box` for the later calls. Update reports a key that was pressed meanwhile through `key`.
using ProgressBoxFunction = Status(ProgressBoxAction action, const char16_t* title, const char16_t* message,
                                   const char16_t* legend, size_t percent, void** box, PostKey* key);
// Aborted, with the values untouched, when the user presses Esc.
using TextBoxFunction = Status(HiiHandle strings, StringId title, PostTextBoxItem* items, uint16_t count,
                               TextBoxValidator validator);
// A bar on the logo screen, in pixels, that is full after `steps` updates.
using InitProgressBarFunction = Status(size_t x, size_t y, size_t width, size_t height, size_t steps);
using UpdateProgressBarFunction = Status();

struct PostServicesProtocol {
  static constexpr Guid kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  // Waits for hot keys, then enters setup or boots. It does not normally return.
  Status (*PostHandshake)();
  // Prints a line in the scrolling message area.
  Status (*PostDisplayMessage)(const char16_t* message);
  // Prints at the cursor, without starting a new line.
  Status (*PostDisplayMessageAttr)(const char16_t* message, PostMessageMode mode);
  // Draws a line of text on the logo screen.
  Status (*PostDrawTextAsImage)(const char16_t* text, ptrdiff_t x, ptrdiff_t y, ImagePlacement placement,
                                efi::BltPixel foreground, efi::BltPixel background);
  MessageBoxFunction* PostDisplayMessageBox;
  // Drops the logo and shows the messages.
  Status (*PostSwitchToTextScreen)();
  Status (*PostSetCursorPosition)(size_t column, size_t row);
  Status (*PostGetCursorPosition)(size_t* column, size_t* row);
  InitProgressBarFunction* PostInitProgressBar;
  UpdateProgressBarFunction* PostUpdateProgressBar;
  // 0 loaded, 1 text screen, 2 logo, 3 POST, 4 entering setup, 5 in setup, 6 boot menu, 7 booting.
  size_t (*PostGetStatus)();
  InfoBoxFunction* PostDisplayInfoBox;
  // The text attribute of the messages to come.
  Status (*PostSetAttribute)(uint8_t attribute);
  MenuFunction* PostDisplayMenu;
  MessageBoxExFunction* PostDisplayMessageBoxEx;
  ProgressBoxFunction* PostDisplayProgressMessageBox;
  Status (*PostGetAttribute)(uint8_t* attribute);
  TextBoxFunction* PostDisplayTextBox;
};
static_assert(sizeof(PostServicesProtocol) == 18 * sizeof(void*));

}  // namespace foyer
