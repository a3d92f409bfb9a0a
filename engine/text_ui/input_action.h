// The input of the character-cell dialogs.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/protocols/key_code_input.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/event.h"

namespace foyer {

// Merges the keyboard with a 100 ms tick.
class InputAction {
 public:
  struct Input {
    std::optional<KeyRecord> key = {};
    uint32_t ticks = 0;
  };

  InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  // The ticks since the last read if there are any, else a key if one comes within 50 ms, else neither. Keys
  // queued behind that key are dropped.
  Input Read();

 private:
  volatile uint32_t ticks_ = 0;
  Event timer_;
};

// A key that is waiting, without waiting for one; keys queued behind it are dropped.
std::optional<KeyRecord> TakeWaitingKey();

// A wanted state with both keys of a modifier is met by either.
bool KeyMatches(const KeyRecord& key, const PostKey& wanted);

inline PostKey ToPostKey(const KeyRecord& key) { return {key.scan_code, key.character, key.shift_state}; }

}  // namespace foyer
