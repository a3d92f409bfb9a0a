#pragma once

#include <optional>

#include "platform/gfx/geometry.h"
#include "platform/protocols/pointer_input.h"

namespace foyer {

struct PointerRecord {
  gfx::Point position;
  PointerButton button = PointerButton::None;

  bool operator==(const PointerRecord&) const = default;
};

// The board's pointer, as the application's loops read it.
class CPointerDevice {
 public:
  // Confines the pointer to a screen of that size and switches it on. Without `input`, it never reports.
  CPointerDevice(PointerInputProtocol* input, int screen_width, int screen_height);

  PointerInputProtocol* GetInput() const { return input_; }

  // None when nothing has changed since the last read. Over the pointer driver's own image there is always a
  // record, and it has no button: presses there belong to that driver.
  std::optional<PointerRecord> ReadState();
  // The main loop calls this after each round.
  void EndRound();

 private:
  gfx::Point ReadPosition();
  PointerButton ReadButton();

  PointerInputProtocol* input_;
  PointerRecord last_;
};

}  // namespace foyer
