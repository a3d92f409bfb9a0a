// Setup started as the firmware starts it, in a language, over the board's forms, sensors and parts.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "board/hardware_monitor/simulation.h"
#include "board/inventory/parts.h"
#include "frontend/run/setup_run.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/variable.h"
#include "post_boot/vendor_var_cache.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/screen.h"
#include "tests/support/gui/gui.h"

efi::Status ImageMain(efi::Handle image, efi::SystemTable* system);

namespace foyer {

// On a 1024 x 768 screen. Call it within ASSERT_NO_FATAL_FAILURE.
inline void StartSetupIn(std::string_view language) {
  fake::StartScreen();
  fake::SetScreenModes({{1024, 768}});
  ASSERT_EQ(fake::GiveScreenADevicePath(), Status::Success);
  fake::InstallBoardForms();
  ASSERT_EQ(WriteVariable(kPlatformLangVariable, kStoredRuntime,
                          ByteSpan(reinterpret_cast<const uint8_t*>(language.data()), language.size() + 1)),
            Status::Success);
  ASSERT_EQ(ImageMain(gImageHandle, gST), Status::Success);
  InstallVendorVarCacheProtocol();
  ASSERT_EQ(board::InstallHardwareMonitor(), Status::Success);
  ASSERT_EQ(board::InstallInventory(), Status::Success);
  fake::Gui::Launch([] { StartGraphicalSetup(); });
  ASSERT_TRUE(fake::Gui::IsRunning());
}

}  // namespace foyer
