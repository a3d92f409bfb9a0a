/*
 * Gives a function its own stack and passes control to and fro with ucontext. Resume saves the
 * caller's side and enters the body. Yield goes back to where Resume was called, and is also the
 * last step once the body has returned.
 */
#include "tests/support/gui/coroutine.h"

#include <algorithm>
#include <utility>

#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#else
#define __sanitizer_start_switch_fiber(...)
#define __sanitizer_finish_switch_fiber(...)
#endif

namespace fake {
namespace {

constexpr size_t kStackSize = size_t{2} << 20;

Coroutine* resumed;

}  // namespace

Coroutine::Coroutine(std::function<void()> body) : body_(std::move(body)), stack_(kStackSize) {
  callee_.stack = stack_.data();
  callee_.stack_size = stack_.size();
  getcontext(&callee_.context);
  callee_.context.uc_stack = {.ss_sp = stack_.data(), .ss_flags = 0, .ss_size = stack_.size()};
  callee_.context.uc_link = nullptr;
  makecontext(&callee_.context, Enter, 0);
}

void Coroutine::Enter() {
  Coroutine& self = *resumed;
  __sanitizer_finish_switch_fiber(nullptr, &self.caller_.stack, &self.caller_.stack_size);
  self.body_();
  self.finished_ = true;
  // With a null uc_link, returning from here would end the thread.
  self.Yield();
}

// Not swapcontext, of which the address sanitizer warns in every process.
void Coroutine::Switch(Side& from, Side& to) {
  [[maybe_unused]] void* fake_stack = nullptr;
  // getcontext returns here a second time when the other side switches back. Volatile keeps the
  // flag in memory, as a register would be restored to its old value.
  volatile bool back = false;
  __sanitizer_start_switch_fiber(&fake_stack, to.stack, to.stack_size);
  getcontext(&from.context);
  if (!back) {
    back = true;
    setcontext(&to.context);
  }
  __sanitizer_finish_switch_fiber(fake_stack, nullptr, nullptr);
}

void Coroutine::Resume() {
  if (finished_) return;
  resumed = this;
  inside_ = true;
  Switch(caller_, callee_);
}

void Coroutine::Yield() {
  inside_ = false;
  Switch(callee_, caller_);
}

size_t Coroutine::PeakStack() const {
  return stack_.end() - std::ranges::find_if(stack_, [](uint8_t byte) { return byte != 0; });
}

}  // namespace fake
