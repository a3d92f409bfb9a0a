#include "platform/base/panic.h"

#include "platform/hardware/hardware.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "platform/uefi/services.h"

namespace foyer {

// Allocates nothing: running out of memory is the likeliest reason to be here.
void Panic(const char* message) {
  Log("Panic: %a", message);
  if (auto* console = gST->con_out) {
    console->OutputString(console, u"\r\nThe firmware has stopped: ");
    for (; *message; ++message) {
      const char16_t character[] = {static_cast<char16_t>(*message), 0};
      console->OutputString(console, character);
    }
  }
  hw::Halt();
}

}  // namespace foyer
