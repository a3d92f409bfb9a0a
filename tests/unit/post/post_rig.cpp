/*
 * Builds a simulated machine with setup variables, a display and a text console, and lets a test
 * play its user. User schedules steps ahead of a blocking call, while Find, ColorsOf and Row read
 * the console's cells as they stand at that moment.
 */
#include "tests/unit/post/post_rig.h"

#include "engine/graphics_screen.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/console_output.h"
#include "platform/base/format.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/option_variables.h"
#include "post_boot/post/screen/post_screen.h"

namespace foyer {
namespace {

void Name(VariableIndex index, const VariableName& name) {
  gSetupData.variables[index] = {.guid = name.guid, .name = name.name};
}

}  // namespace

PostRig::PostRig() {
  RegisterOwnStrings();
  InstallProtocol(gPostServices);
  // Creates the reserved slots first, as Name assigns to existing entries.
  for (VariableIndex index = 0; index < var::kReservedCount; ++index) {
    gSetupData.variables.push_back({.name = Format(u"Unused%d", index)});
  }
  Name(var::kSetup, kSetupVariable);
  // Has to follow Name, which replaces the whole entry, flags included.
  gSetupData.variables[var::kSetup].flags = VariableFlag::EfiStore;
  Name(var::kBootTimeout, {u"Timeout", efi::kGlobalVariableGuid});
  Name(var::kPasswords, kPasswordVariable);
  Name(var::kBootOrder, kBootOrderVariable);
  Name(var::kLegacyDevOrder, kLegacyDevOrderVariable);
  BindSetupData();
  SetLogoMode(LogoMode::None);

  // Static because the installed protocol refers to the path after the constructor has returned.
  static const DevicePath display = DevicePath().With(efi::DevicePathKind::Pci, Bytes{0, 1});
  InstallProtocol(gST->console_out_handle, efi::DevicePathProtocol::kGuid,
                  const_cast<efi::DevicePathProtocol*>(display.get()));
  LocateGraphicsOutput();
  AllocateScreenBuffers();
  SelectConsoleTextMode();
  PreparePostConsole();
}

void PostRig::User(const std::vector<Step>& steps) {
  // Steps fall due 200, 400, 600 ms from now and so on, while the call under test waits.
  for (size_t i = 0; i < steps.size(); ++i) fake::After(Milliseconds(200 * (i + 1)), steps[i].act);
}

void PostRig::SetLogoMode(LogoMode mode) {
  // Starts from zeros, so passwords stored earlier are wiped.
  Bytes variable(kPasswordVariableSize);
  variable[kLogoModeOffset] = ToUnderlying(mode);
  WriteVariable(kPasswordVariable, kStoredBootOnly, variable);
}

std::optional<CellPosition> PostRig::Find(std::u16string_view text) {
  const size_t index = fake::ConsoleText().find(text);
  // Each row is followed by one separator: with 100 columns, index 205 is row 205 / 101 = 2,
  // column 3.
  const size_t row_length = fake::gCells.front().size() + 1;
  if (index == std::u16string::npos) return std::nullopt;
  return CellPosition{index % row_length, index / row_length};
}

TextAttribute PostRig::ColorsOf(std::u16string_view text) {
  const auto at = Find(text);
  return at ? fake::gCells[at->row][at->column].attribute : 0;
}

std::u16string PostRig::Row(size_t row) {
  std::u16string text;
  for (const fake::Cell& cell : fake::gCells[row]) text += cell.character;
  // On a blank row the search gives npos, and adding 1 wraps to 0, which yields an empty text.
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

}  // namespace foyer
