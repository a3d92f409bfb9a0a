#include "toolkit/input/pointer_device.h"

#include "toolkit/input/mouse_support.h"

namespace foyer {

CPointerDevice::CPointerDevice(PointerInputProtocol* input, int screen_width, int screen_height)
    : input_(input) {
  if (!input_) return;
  input_->SetRange(input_, 0, 0, static_cast<uint32_t>(screen_width), static_cast<uint32_t>(screen_height));
  input_->SetSpeed(input_, kNormalPointerSpeed);
  input_->SetMode(input_, PointerMode::On);
  last_ = {ReadPosition(), ReadButton()};
}

std::optional<PointerRecord> CPointerDevice::ReadState() {
  if (!input_) return std::nullopt;
  PointerRecord record{.position = ReadPosition()};
  if (!MouseCursorAreaContains(record.position.x, record.position.y)) {
    record.button = ReadButton();
    if (record == last_) return std::nullopt;
  }
  last_ = record;
  return record;
}

void CPointerDevice::EndRound() {
  if (input_) input_->EndRound(this);
}

gfx::Point CPointerDevice::ReadPosition() {
  input_->Update(input_);
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  if (IsError(input_->GetPosition(input_, &x, &y, &z))) return last_.position;
  return {static_cast<int>(x), static_cast<int>(y)};
}

PointerButton CPointerDevice::ReadButton() {
  PointerButton button = PointerButton::None;
  return IsError(input_->GetButton(input_, &button)) ? PointerButton::None : button;
}

}  // namespace foyer
