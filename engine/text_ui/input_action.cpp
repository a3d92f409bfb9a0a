#include "engine/text_ui/input_action.h"

#include "engine/input/key_map.h"
#include "engine/input/key_reader.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

constexpr Duration kTickPeriod = Milliseconds(100);

}  // namespace

// Without the timer there are no ticks, and the keys still work.
InputAction::InputAction()
    : timer_(Event::Every(kTickPeriod, [this] { ticks_ = ticks_ + 1; }).value_or({})) {}

InputAction::Input InputAction::Read() {
  if (const uint32_t ticks = ticks_; ticks != 0) {
    ticks_ = 0;
    return {.ticks = ticks};
  }
  const auto key = ReadKeyWithTimeout();
  if (!key) return {};
  return {.key = *key};
}

std::optional<KeyRecord> TakeWaitingKey() {
  auto* const keyboard = HandleProtocol<KeyCodeInputProtocol>(gST->console_in_handle);
  if (!keyboard) return std::nullopt;
  const auto read = [keyboard](KeyRecord& key) {
    return !IsError(keyboard->ReadKey(keyboard, &key)) && !key.IsPartial();
  };
  KeyRecord first;
  if (!read(first)) return std::nullopt;
  for (KeyRecord dropped; read(dropped);) {
  }
  return first;
}

bool KeyMatches(const KeyRecord& key, const PostKey& wanted) {
  return key.scan_code == wanted.scan_code && key.character == wanted.character &&
         CompareKeyShiftState(key.shift_state, wanted.shift_state);
}

}  // namespace foyer
