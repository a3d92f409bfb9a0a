#pragma once

#include <ucontext.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace fake {

// Runs a function on a stack of its own, taking turns with its caller. That lets a test be written as a plain
// sequence of steps, though the code under test sits in loops within loops.
class Coroutine {
 public:
  explicit Coroutine(std::function<void()> body);
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;

  // From outside: runs the body until it yields or returns.
  void Resume();
  // From inside.
  void Yield();

  bool inside() const { return inside_; }
  bool finished() const { return finished_; }
  // In bytes. It means something only in a build without sanitizers.
  size_t PeakStack() const;

 private:
  struct Side {
    ucontext_t context;
    const void* stack = nullptr;
    size_t stack_size = 0;
  };

  static void Enter();
  static void Switch(Side& from, Side& to);

  std::function<void()> body_;
  std::vector<uint8_t> stack_;
  Side caller_;
  Side callee_;
  bool inside_ = false;
  bool finished_ = false;
};

}  // namespace fake
