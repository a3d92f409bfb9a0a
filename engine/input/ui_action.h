#pragma once

#include <cstdint>

namespace foyer {

// What a key or a click means. Widgets and dialogs see only these, never raw keys.
enum class UiAction : uint32_t {
  None = 0,  // Function keys among others: match the key by its scan code.
  Left = 1,
  Right = 2,
  Up = 3,
  Down = 4,
  PageUp = 5,
  PageDown = 6,
  Tab = 7,
  BackTab = 8,
  Select = 9,
  Increment = 10,
  Decrement = 11,
  Backspace = 12,
  Escape = 13,
  Letter = 14,
  Digit = 15,
  ScrollTextUp = 16,
  ScrollTextDown = 17,
  Home = 18,
  End = 19,
  PointerClick = 20,
  PointerDown = 21,
  PointerUp = 22,
  Space = 24,
};

enum class PointerEventCode : uint32_t {
  None = 0,
  RightClick = 1,
  Click = 2,
  DoubleClick = 4,
  Down = 6,
  Up = 9
};

// A pointer event of the character-cell screens.
struct PointerEventRecord {
  uint32_t column = 0;
  uint32_t row = 0;
  PointerEventCode code = PointerEventCode::None;
};

}  // namespace foyer
