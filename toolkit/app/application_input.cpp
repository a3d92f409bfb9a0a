// The application's keyboard and pointer.
#include <algorithm>
#include <utility>

#include "engine/hooks.h"
#include "platform/uefi/protocol.h"
#include "toolkit/app/application.h"
#include "toolkit/app/clock.h"
#include "toolkit/app/compositor.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/input/pointer_controller.h"
#include "toolkit/input/pointer_device.h"

namespace foyer {

void CGuiApplication::AttachInput(CPointerDevice* pointer) {
  key_code_input_ = HandleProtocol<KeyCodeInputProtocol>(gST->console_in_handle);
  text_input_ = HandleProtocol<efi::SimpleTextInputExProtocol>(gST->console_in_handle);
  pointer_device_ = pointer;
  quit_ = false;
  held_ = Button::None;
  const uint64_t now = GetMillisecondTime();
  for (IntervalTimer& timer : timers_) timer.last_run = now;
}

std::optional<KeyRecord> CGuiApplication::ReadKey() {
  if (key_code_input_) {
    const auto read = [this](KeyRecord& key) {
      return !IsError(key_code_input_->ReadKey(key_code_input_, &key)) && !key.IsPartial();
    };
    KeyRecord first;
    if (!read(first)) return std::nullopt;
    // The keys queued behind it are dropped, so that a held key builds up no backlog.
    KeyRecord queued;
    while (read(queued)) continue;
    return first;
  }

  efi::KeyData data{};
  if (!text_input_ || IsError(text_input_->ReadKeyStrokeEx(text_input_, &data))) return std::nullopt;
  return KeyRecord{data.key.scan_code, data.key.character, data.shift_state, data.toggle_state};
}

void CGuiApplication::PollKeys() {
  if (const auto key = ReadKey()) DispatchKey(*key);
}

void CGuiApplication::DispatchKey(const KeyRecord& key) {
  key_ = key;
  GetKeyNavigator().OnKey(MapKeyToAction(key_));
}

void CGuiApplication::RegisterFocusList(CView* view, bool enabled) {
  GetKeyNavigator().Register(view, enabled);
}

void CGuiApplication::FocusFirstView() { GetKeyNavigator().FocusFirst(); }

void CGuiApplication::SetFocusView(CView* view) { GetKeyNavigator().SetFocus(view); }

void CGuiApplication::ResetKeyNavigation() { GetKeyNavigator().Reset(); }

void CGuiApplication::PollPointer() {
  const auto record = pointer_device_ ? pointer_device_->ReadState() : std::nullopt;
  if (!record) return;
  if (record->button == PointerButton::WheelUp) return DispatchKey({.scan_code = efi::ScanCode::Up});
  if (record->button == PointerButton::WheelDown) return DispatchKey({.scan_code = efi::ScanCode::Down});

  pointer_ = record->position;
  if (CView* cursor = GetCompositor().GetCursorView()) cursor->SetPosition(pointer_.x, pointer_.y);
  ReportButtons(*record);
}

// The device reports one button at a time, so another button ends the press of the last.
void CGuiApplication::ReportButtons(const PointerRecord& record) {
  const Button down = record.button == PointerButton::Left     ? Button::Left
                      : record.button == PointerButton::Right  ? Button::Right
                      : record.button == PointerButton::Middle ? Button::Middle
                                                               : Button::None;
  const Button before = std::exchange(held_, down);
  if (before != down) {
    if (before == Button::Left) TellPointerHandlers(&CPointerHandler::OnLeftUp, pointer_);
    if (before == Button::Right) TellPointerHandlers(&CPointerHandler::OnRightUp, pointer_);
    // A dialog that the release opened has read the pointer since.
    if (held_ != down) return;
  }

  if (down == Button::Middle) return TellPointerHandlers(&CPointerHandler::OnMiddleDown, pointer_);
  if (down == Button::None || down == before) return TellPointerHandlers(&CPointerHandler::OnMove, pointer_);
  TellPointerHandlers(down == Button::Left ? &CPointerHandler::OnLeftDown : &CPointerHandler::OnRightDown,
                      pointer_);
}

void CGuiApplication::TellPointerHandlers(void (CPointerHandler::*operation)(gfx::Point),
                                          gfx::Point position) {
  for (CPointerHandler* const& handler : pointer_handlers_) {
    if (handler) (handler->*operation)(position);
  }
}

void CGuiApplication::ClearLeftButtonHeld() {
  if (held_ == Button::Left) held_ = Button::None;
}

bool CGuiApplication::AddPointerHandler(CPointerHandler* handler) {
  if (HasPointerHandler(handler)) return true;
  const auto free = std::ranges::find(pointer_handlers_, nullptr);
  if (free == pointer_handlers_.end()) return false;
  *free = handler;
  return true;
}

void CGuiApplication::RemovePointerHandler(CPointerHandler* handler) {
  std::ranges::replace(pointer_handlers_, handler, nullptr);
}

bool CGuiApplication::HasPointerHandler(const CPointerHandler* handler) const {
  return std::ranges::find(pointer_handlers_, handler) != pointer_handlers_.end();
}

void CGuiApplication::ResetPointerHandlers() {
  GetPointerController().CancelClick();
  TellPointerHandlers(&CPointerHandler::OnLeftUp, {});
  pointer_handlers_ = {&GetPointerController()};
}

void CGuiApplication::ClearPointerHover() {
  for (CPointerHandler* handler : pointer_handlers_) {
    if (handler) handler->ClearHover();
  }
}

CPointerHandler::~CPointerHandler() { GetGuiApplication().RemovePointerHandler(this); }

}  // namespace foyer
