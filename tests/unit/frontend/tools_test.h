// The whole graphical setup over the board's forms, run as the firmware runs it, for the tool pages.
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "frontend/nodes/gui_node.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"
#include "platform/base/panic.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/services.h"
#include "post_boot/upcalls.h"
#include "tests/support/firmware/firmware.h"
#include "tests/support/firmware/screen.h"
#include "tests/support/gui/gui_test.h"
#include "toolkit/app/application.h"
#include "toolkit/input/key_navigator.h"

namespace foyer {

// The first node under `tree` of that element that shows the control of `prompt`.
inline GuiNode* FindItem(GuiNode& tree, ElementId element_id, std::u16string_view prompt) {
  if (tree.element_id == element_id && tree.descriptor) {
    const ControlRecord* control =
        tree.descriptor->second_control ? tree.descriptor->second_control : tree.descriptor->control;
    if (control && HiiText(control->hii_handle, control->prompt) == prompt) return &tree;
  }
  for (const auto& child : tree.children) {
    if (GuiNode* found = FindItem(*child, element_id, prompt)) return found;
  }
  return nullptr;
}

class SetupToolsTest : public fake::GuiTest {
 protected:
  // Starts the driver on a screen.
  static void StartDriver() {
    fake::StartScreen();
    static const DevicePath display = DevicePath().With(efi::DevicePathKind::Pci, Bytes{0, 1});
    InstallProtocol(gST->console_out_handle, efi::DevicePathProtocol::kGuid,
                    const_cast<efi::DevicePathProtocol*>(display.get()));
    Require(ImageMain(gImageHandle, gST) == Status::Success, "the driver did not start");
  }

  // Starts the driver and enters setup, which shows the Advanced frame.
  void EnterSetup() {
    StartDriver();
    Launch([] { RunGraphicalSetup(); });
    Require(IsRunning() && gShownTree == CurrentRun().gAdvancedFrameRoot.get(),
            "setup did not show the Advanced frame");
  }

  // Leaves setup without saving, as the end of a run does.
  static void LeaveSetup() {
    Do([] { GetGuiApplication().Quit(); });
    Require(!IsRunning(), "setup did not end");
  }

  static void Focus(const GuiNode& node) {
    Require(node.view.get(), "the node has no widget");
    CView* view = node.view.get();
    Do([view] { GetGuiApplication().SetFocusView(view); });
  }

  // Nothing shows cut off. With FOYER_GALLERY set, the screen is kept there as a picture.
  static void CheckAndKeep(const char* name) {
    if (const char* folder = std::getenv("FOYER_GALLERY")) SavePng(std::string(folder) + "/" + name + ".png");
    for (const fake::VisibleText& text : Texts()) EXPECT_FALSE(text.cut) << testing::PrintToString(text.text);
    EXPECT_EQ(StrayPixels(), kNone);
  }

  static CView* Focused() { return GetKeyNavigator().GetFocusedView(); }
};

}  // namespace foyer
