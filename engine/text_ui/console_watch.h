// Noticing that another driver wrote to the text console, which shares the screen with the graphical setup.
#pragma once

#include "platform/uefi/protocols/simple_text_output.h"

namespace foyer {

// While it lives, the console's drawing operations note that they were used before they draw. Watches nest.
class ConsoleWatch {
 public:
  ConsoleWatch();
  ~ConsoleWatch();
  ConsoleWatch(const ConsoleWatch&) = delete;
  ConsoleWatch& operator=(const ConsoleWatch&) = delete;

  // Whether anything was drawn on the console since the watch began.
  bool used() const { return used_; }

 private:
  friend struct ConsoleWatchHooks;

  efi::SimpleTextOutputProtocol* console_ = nullptr;  // Taken over by this watch, the outermost.
  ConsoleWatch* outer_ = nullptr;
  bool used_ = false;
};

}  // namespace foyer
