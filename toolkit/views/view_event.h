#pragma once

#include <cstdint>

namespace foyer {

class CView;

// What widgets tell each other through the view tree.
enum class ViewEvent : uint32_t {
  ChildResized = 3,  // put the children back in order, lay them out and pass the event on
  Left = 36870,
  Right = 36871,
  Up = 36872,
  Down = 36873,
  RevealFocus = 36876,  // scroll the focused view into sight
  NextField = 36877,
  Collapse = 36878,
  Expand = 36879,
  PageUp = 36880,
  PageDown = 36881,
  First = 36882,
  Last = 36883,
  FocusGained = 65537,  // by a descendant, as are the next three
  FocusLost = 65538,
  PointerEntered = 65539,
  PointerLeft = 65540,
  Refresh = 65545,  // a drop-down list has closed
};

// What a change subscriber can ask to hear of. It is told when its mask shares a bit with what happened.
enum class ViewChange : uint32_t {
  X = 1,
  Y = 2,
  Width = 4,
  Height = 8,
  Redraw = 16,
  Position = X | Y,
  Size = Width | Height,
  Stacking = Redraw | X,
  Layout = Redraw | Y,
};

constexpr ViewChange operator|(ViewChange a, ViewChange b) {
  return static_cast<ViewChange>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

struct PointerEvent {
  // Relative to the view where the event arrived. They do not change on the way up to its ancestors.
  int x = 0;
  int y = 0;
  // The view under the pointer, which may be null, or for a leave the view that it left.
  CView* target = nullptr;
};

}  // namespace foyer
