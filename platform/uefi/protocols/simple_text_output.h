#pragma once

#include "platform/uefi/types.h"

namespace efi {

// A background can only be one of the first eight.
enum class TextColor : uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

constexpr uint8_t TextAttribute(TextColor foreground, TextColor background) {
  return static_cast<uint8_t>(ToUnderlying(foreground) | ToUnderlying(background) << 4);
}

struct SimpleTextOutputMode {
  int32_t max_mode;
  int32_t mode;
  int32_t attribute;
  int32_t cursor_column;
  int32_t cursor_row;
  bool cursor_visible;
};
static_assert(sizeof(SimpleTextOutputMode) == 24);

struct SimpleTextOutputProtocol {
  static constexpr Guid kGuid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;
  using Self = SimpleTextOutputProtocol;

  Status (*Reset)(Self*, bool extended_verification);
  Status (*OutputString)(Self*, const char16_t* text);
  Status (*TestString)(Self*, const char16_t* text);
  Status (*QueryMode)(Self*, size_t mode, size_t* columns, size_t* rows);
  Status (*SetMode)(Self*, size_t mode);
  Status (*SetAttribute)(Self*, size_t attribute);
  Status (*ClearScreen)(Self*);
  Status (*SetCursorPosition)(Self*, size_t column, size_t row);
  Status (*EnableCursor)(Self*, bool visible);
  SimpleTextOutputMode* mode;
};
static_assert(sizeof(SimpleTextOutputProtocol) == 80);

}  // namespace efi
