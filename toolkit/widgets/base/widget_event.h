#pragma once

#include <cstdint>
#include <functional>

#include "engine/input/ui_action.h"
#include "toolkit/widgets/values/bound_value.h"

namespace foyer {

// Whom a widget reports to. The front end derives its element descriptors from this, and a widget is the
// context of the widgets that it is made of.
class CallbackContext {
 public:
  // True if a password box is to report its whole text on Enter. Other owners follow it key by key.
  virtual bool TakesPasswordText() const { return false; }

 protected:
  CallbackContext() = default;
  CallbackContext(const CallbackContext&) = default;
  CallbackContext& operator=(const CallbackContext&) = default;
  ~CallbackContext() = default;
};

enum class WidgetEventCode : uint32_t {
  Key = 0,          // A key that no widget used, or one typed into a password box.
  FocusWithin = 3,  // The focus entered a group, or left it (EventDetail::Left).
  Activated = 9,    // Enter, a click, a choice or a committed entry; with the new value if there is one.
  Cancelled = 13,   // Esc.
  Timer = 23,       // A periodic tick, or a picker opened or closed (see EventDetail).
  FocusGained = 26,
  FocusLost = 27,
  PointerEntered = 28,
  PointerLeft = 29,
  FocusMoved = 30,  // Within a setup page; `focused` is the context of the widget that has it now.
  EditStarted = 31,
  TextClicked = 32,
};

// Tells events of one code apart.
enum class EventDetail : uint8_t {
  None,
  Left,          // FocusWithin.
  OpenItem,      // Activated, by an item button: go to the item. Without it, the item is to be removed.
  PickerOpened,  // Timer.
  PickerClosed,  // Timer.
};

// What a widget tells its owner, as in `Notify({.code = WidgetEventCode::Activated, .value = index})`.
struct WidgetEvent {
  WidgetEventCode code = WidgetEventCode::Key;
  BoundValue value = {};
  EventDetail detail = EventDetail::None;
  CallbackContext* focused = nullptr;

  // Set for whatever a key caused that no widget used: a page container reports Enter as Activated, Esc as
  // Cancelled and any other as Key. None for function keys.
  UiAction action = UiAction::None;
  // Of a key typed into a password box. The owner may change it, or reject it by making it 0.
  char16_t character = 0;
  // The owner sets this when it has acted on a page container's key; otherwise the enclosing one is asked.
  bool handled = false;
};

// The owner may do anything in it, even destroy the widget that calls.
using PageCallback = std::function<void(CallbackContext* context, WidgetEvent& event)>;

}  // namespace foyer
