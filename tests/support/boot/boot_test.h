// A machine at POST: the engine has its own variables and strings, and the POST services note their messages.
#pragma once

#include <gmock/gmock.h>

#include <initializer_list>

#include "engine/model/variable_index.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/device_path.h"
#include "post_boot/boot/option_variables.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

class BootTest : public testing::Test {
 protected:
  BootTest();

  // Makes a variable the engine's `index`-th.
  static void Declare(VariableIndex index, const VariableName& variable);
  static void Store(const VariableName& variable, ByteSpan data);
  // Counts how often a step is announced from now on.
  static const int& CountSignals(const Guid& guid);

  // Types each text a second after the one before, and notes the screen that it was typed at. Escape is
  // "\x1b".
  static void TypeInTurn(std::initializer_list<std::u16string_view> texts);
  static inline std::vector<std::string> screens;
  // "title: text" for each message box.
  static inline std::vector<std::string> messages;
};

DevicePath PciPath(uint8_t device, uint8_t function = 0);
DevicePath SataPath(const DevicePath& controller, uint8_t port);

}  // namespace fake
