// A machine at the start of POST, with a 100 by 31 console, and a user at its keyboard.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/text_ui/text_screen.h"
#include "platform/protocols/board_variables.h"
#include "post_boot/post/post_services.h"
#include "tests/support/firmware/console.h"
#include "tests/support/firmware/events.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/firmware/screen.h"

namespace foyer {

using efi::ScanCode;

// One thing that the user does: press a key, or look at the screen.
struct Step {
  Step(ScanCode key) : act([key] { fake::PressKey(key); }) {}
  Step(char16_t key) : act([key] { fake::PressKey(key); }) {}
  template <std::invocable Action>
  Step(Action action) : act(action) {}

  std::function<void()> act;
};

class PostRig : public testing::Test {
 protected:
  PostRig();

  // Takes the steps one after the other, from now on, each when the one before has had time to show.
  static void User(const std::vector<Step>& steps);

  static void SetLogoMode(LogoMode mode);

  // Where the console shows a text; none when it does not.
  static std::optional<CellPosition> Find(std::u16string_view text);
  static bool Shows(std::u16string_view text) { return Find(text).has_value(); }
  static TextAttribute ColorsOf(std::u16string_view text);
  // A row of the console without its trailing blanks.
  static std::u16string Row(size_t row);

  PostServicesProtocol& post_ = gPostServices;
};

}  // namespace foyer
