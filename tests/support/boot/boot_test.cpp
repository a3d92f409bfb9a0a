/*
 * Sets up the engine for tests at POST: its strings, screen buffers and variable list, and a
 * message box that notes its text and answers at once. The helpers then store variables, count
 * announced protocols and type on the fake clock. Screens and messages are kept in static members,
 * so callbacks reach them without a fixture.
 */
#include "tests/support/boot/boot_test.h"

#include "engine/graphics_screen.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/text_screen.h"
#include "engine/values/setup_variables.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/protocol.h"
#include "post_boot/access/drive_page.h"
#include "tests/support/firmware/console.h"
#include "tests/support/firmware/events.h"

namespace fake {

BootTest::BootTest() {
  RegisterOwnStrings();
  AllocateScreenBuffers();
  gGraphicsOutput = LocateProtocol<efi::GraphicsOutputProtocol>();

  // Sized first, because Declare assigns by index. Entries that are not declared keep the flags
  // that bar reading and writing.
  gVariableList.resize(var::kReservedCount, {.flags = {VariableFlag::NeverRead, VariableFlag::NeverWritten}});
  Declare(var::kSetup, kSetupVariable);
  Declare(var::kPasswords, kPasswordVariable);
  Declare(var::kDriveSecurity, kDriveStatusVariable);
  Declare(var::kBootOrder, kBootOrderVariable);
  Declare(var::kLegacyDevOrder, kLegacyDevOrderVariable);
  Declare(var::kDriverOrder, kDriverOrderVariable);
  LoadVariableCache();

  // Static, as the installed protocol is still in use after the constructor returns.
  static PostServicesProtocol services{};
  services.PostDisplayMessageBox = [](const char16_t* title, const char16_t* text, MessageBoxType,
                                      uint8_t* button) {
    messages.push_back(Format("%s: %s", title, text));
    if (button) *button = 1;
    return Status::Success;
  };
  InstallProtocol(services);
}

void BootTest::Declare(VariableIndex index, const VariableName& variable) {
  gVariableList[index] = {.guid = variable.guid, .name = variable.name, .flags = VariableFlag::EfiStore};
  if (index == var::kDriveSecurity) gVariableList[index].attributes = kVolatileBootOnly.bits();
}

void BootTest::Store(const VariableName& variable, ByteSpan data) {
  ASSERT_EQ(WriteVariable(variable, kStoredRuntime, data), Status::Success);
}

const int& BootTest::CountSignals(const Guid& guid) {
  struct Counter {
    int count = 0;
    Event event;
  };
  // Never freed, and a deque keeps references to its elements valid as it grows at the end, so the
  // callbacks and the returned references stay good.
  static auto& counters = *new std::deque<Counter>;
  Counter& counter = counters.emplace_back();
  counter.event = *Event::OnProtocol(
      guid, [&counter] { ++counter.count; }, efi::Tpl::Notify);
  return counter.count;
}

void BootTest::TypeInTurn(std::initializer_list<std::u16string_view> texts) {
  // Counted from this call, not from the text before: three texts go in after 1, 2 and 3 seconds.
  uint64_t second = 0;
  for (const std::u16string_view text : texts) {
    After(Seconds(++second), [text] {
      // Noted before the key goes in, so it shows the screen that the text answers.
      screens.push_back(ToAscii(ConsoleText()));
      text == u"\x1b" ? PressKey(efi::ScanCode::Escape) : Type(text);
    });
  }
}

DevicePath PciPath(uint8_t device, uint8_t function) {
  return DevicePath()
      .With(efi::DevicePathKind::Acpi, Bytes(8))
      .With(efi::DevicePathKind::Pci, Bytes{function, device});
}

DevicePath SataPath(const DevicePath& controller, uint8_t port) {
  return controller.With(efi::DevicePathKind::Sata, ByteWriter().U16(port).U16(0xFFFF).U16(0).span());
}

}  // namespace fake
