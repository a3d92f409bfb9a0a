#include "engine/input/key_reader.h"

#include <iterator>

#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

constexpr Duration kKeyTimeout = Milliseconds(50);

Result<KeyRecord> ReadWholeKey(KeyCodeInputProtocol& input) {
  KeyRecord key{};
  if (const Status status = input.ReadKey(&input, &key); IsError(status)) return status;
  if (key.IsPartial()) return Status::NotReady;
  return key;
}

}  // namespace

Result<KeyRecord> ReadKeyWithTimeout() {
  auto* input = HandleProtocol<KeyCodeInputProtocol>(gST->console_in_handle);
  if (!input) return Status::Unsupported;

  const auto timer = Event::After(kKeyTimeout);
  if (!timer) return timer.status();
  const efi::Event events[] = {input->wait_for_key, timer->get()};
  size_t first = 0;
  // A wait that is refused, above the application level, leaves a plain poll.
  if (!IsError(gBS->WaitForEvent(std::size(events), events, &first)) && events[first] == timer->get())
    return Status::NotReady;

  auto key = ReadWholeKey(*input);
  while (key && ReadWholeKey(*input)) continue;
  return key;
}

}  // namespace foyer
