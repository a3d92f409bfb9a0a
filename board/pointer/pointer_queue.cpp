#include "board/pointer/pointer_queue.h"

#include <algorithm>
#include <cstdlib>

namespace board {
namespace {

using foyer::PointerButton;

// More than a person does during the slowest round.
constexpr size_t kMaxWaiting = 64;

PointerButton HeldButton(const PointerReport& report) {
  if (report.left) return PointerButton::Left;
  if (report.right) return PointerButton::Right;
  return report.middle ? PointerButton::Middle : PointerButton::None;
}

}  // namespace

void PointerQueue::SetRange(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
  const Span columns{left, right - left}, rows{top, bottom - top};
  Clear();
  if (columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  current_ = {left + columns.length / 2, top + rows.length / 2};
}

void PointerQueue::Add(const PointerReport& report) {
  // Nobody is reading. Stale clicks would land on whatever is on the screen by the time somebody does.
  if (waiting_.size() >= kMaxWaiting) waiting_.clear();

  MoveTo(Follow(latest().x, report.x, columns_), Follow(latest().y, report.y, rows_));
  const PointerButton held = HeldButton(report);
  SetButton(held);

  // Only one code shows at a time, and a notch must not end a drag.
  if (held != PointerButton::None) return;
  for (int64_t notches = std::abs(int64_t{report.wheel}); notches > 0 && waiting_.size() < kMaxWaiting / 2;
       --notches) {
    SetButton(report.wheel > 0 ? PointerButton::WheelUp : PointerButton::WheelDown);
    SetButton(PointerButton::None);
  }
}

void PointerQueue::Advance() {
  if (waiting_.empty()) return;
  current_ = waiting_.front();
  waiting_.pop_front();
}

void PointerQueue::Clear() {
  current_ = {latest().x, latest().y};
  waiting_.clear();
}

uint32_t PointerQueue::Follow(uint32_t position, PointerReport::Axis axis, Span span) const {
  const int64_t offset = axis.range
                             ? axis.value * span.length / axis.range
                             : position - span.start + axis.value * speed_ / foyer::kNormalPointerSpeed;
  return span.start + static_cast<uint32_t>(std::clamp<int64_t>(offset, 0, span.length - 1));
}

void PointerQueue::MoveTo(uint32_t x, uint32_t y) {
  const PointerState moved{x, y, latest().button};
  if (moved == latest()) return;
  if (latest_is_move_ && !waiting_.empty()) waiting_.pop_back();
  waiting_.push_back(moved);
  latest_is_move_ = true;
}

void PointerQueue::SetButton(PointerButton button) {
  if (button == latest().button) return;
  waiting_.push_back({latest().x, latest().y, button});
  latest_is_move_ = false;
}

}  // namespace board
