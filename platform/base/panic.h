#pragma once

namespace foyer {

// Stops the machine with a message. For faults of our own only: bad input gets a status.
[[noreturn]] void Panic(const char* message);

inline void Require(bool condition, const char* message) {
  if (!condition) [[unlikely]]
    Panic(message);
}

}  // namespace foyer
