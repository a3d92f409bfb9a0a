#pragma once

#include <deque>

#include "board/pointer/report_layout.h"
#include "platform/protocols/pointer_input.h"

namespace board {

struct PointerState {
  uint32_t x = 0;
  uint32_t y = 0;
  foyer::PointerButton button = foyer::PointerButton::None;

  bool operator==(const PointerState&) const = default;
};

// Turns the devices' reports into the states that setup reads, one for each round of its loop. Moves are
// merged, so the pointer never lags; presses, releases and wheel notches are not, so a slow round loses no
// click.
class PointerQueue {
 public:
  // Confines the pointer to a rectangle that is not empty. A new one puts the pointer in its middle.
  void SetRange(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom);
  void SetSpeed(uint32_t speed) { speed_ = speed; }

  void Add(const PointerReport& report);
  // Makes the next state the current one, if there is any.
  void Advance();
  // Forgets the waiting states and lets go of the button.
  void Clear();

  const PointerState& current() const { return current_; }
  bool busy() const { return !waiting_.empty() || current_.button != foyer::PointerButton::None; }

 private:
  struct Span {
    uint32_t start = 0, length = 1;
    bool operator==(const Span&) const = default;
  };

  const PointerState& latest() const { return waiting_.empty() ? current_ : waiting_.back(); }
  uint32_t Follow(uint32_t position, PointerReport::Axis axis, Span span) const;
  void MoveTo(uint32_t x, uint32_t y);
  void SetButton(foyer::PointerButton button);

  Span columns_, rows_;
  uint32_t speed_ = foyer::kNormalPointerSpeed;
  PointerState current_;
  std::deque<PointerState> waiting_;
  bool latest_is_move_ = false;
};

}  // namespace board
