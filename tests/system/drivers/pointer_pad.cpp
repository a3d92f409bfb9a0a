// A pointer driver with an image of its own, which the reference board lacks.
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "tests/support/test_pointer_driver.h"

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  using namespace foyer;
  static const auto timer = Event::Every(Milliseconds(10), fake::pad::Poll);
  return InstallProtocol(fake::pad::gDriver);
}
