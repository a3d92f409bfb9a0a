// Reads the pointer as setup does, but slowly. The input observer logs what is read.
#include "platform/protocols/pointer_input.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

using namespace foyer;

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  constexpr uint32_t kWidth = 1024, kHeight = 768;
  auto* pointer = LocateProtocol<PointerInputProtocol>();
  const auto round = Event::Every(Milliseconds(100));
  if (!pointer || !round) return Status::NotFound;
  pointer->SetRange(pointer, 0, 0, kWidth, kHeight);
  const efi::Event tick = round->get();
  for (size_t index = 0; !IsError(gBS->WaitForEvent(1, &tick, &index));) pointer->Update(pointer);
  return Status::Aborted;
}
