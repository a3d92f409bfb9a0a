#include "engine/input/key_map.h"

#include <gtest/gtest.h>

#include "engine/hooks.h"
#include "engine/input/key_reader.h"
#include "tests/support/firmware/console.h"
#include "tests/support/firmware/events.h"

namespace foyer {
namespace {

using efi::ScanCode;
using enum efi::ShiftState;

TEST(KeyMap, GivesKeysTheirActions) {
  const std::pair<KeyRecord, UiAction> cases[] = {
      {{ScanCode::None, u'\t', Valid}, UiAction::Tab},
      {{ScanCode::None, u'\t', {Valid, LeftShift}}, UiAction::BackTab},
      {{ScanCode::None, u'\t', {LeftShift, RightShift}}, UiAction::BackTab},
      {{ScanCode::None, u'\t', {Valid, LeftControl}}, UiAction::None},
      {{ScanCode::None, u'\t', {RightShift, LeftAlt}}, UiAction::None},
      {{ScanCode::None, u'k'}, UiAction::ScrollTextUp},
      {{ScanCode::None, u'K'}, UiAction::Letter},
      {{ScanCode::None, u'7'}, UiAction::Digit},
      {{ScanCode::None, u'['}, UiAction::None},
      {{ScanCode::Left}, UiAction::Left},
      {{ScanCode::F10}, UiAction::None},
  };
  for (const auto& [key, action] : cases) EXPECT_EQ(MapKeyToAction(key), action) << int{key.character};
}

TEST(KeyReader, GivesTheFirstKeyAndDropsTheRest) {
  const Duration start = fake::Now();
  EXPECT_EQ(ReadKeyWithTimeout().status(), Status::NotReady);
  EXPECT_NEAR(fake::Now().ticks - start.ticks, Milliseconds(50).ticks, Milliseconds(1).ticks);

  fake::gKeys = {
      {.toggle_state = efi::ToggleState::Exposed}, {{ScanCode::Up}}, {{ScanCode::Down}}, {{ScanCode::Left}}};
  EXPECT_EQ(ReadKeyWithTimeout().status(), Status::NotReady);
  EXPECT_EQ(ReadKeyWithTimeout()->scan_code, ScanCode::Up);
  EXPECT_TRUE(fake::gKeys.empty());
}

TEST(Hooks, RunTheirHandlersInOrderAndTheDefaultOnlyWhenNotListed) {
  static std::string trace;
  const PlainHook<1> fallback = {[] { trace += 'd'; }};
  InvokeHook(PlainHook<1>{[] { trace += '1'; }, [] { trace += '2'; }}, fallback);
  InvokeHook(PlainHook<1>{kNoHandlers}, fallback);
  InvokeHook(PlainHook<1>{}, fallback);
  EXPECT_EQ(trace, "12d");
}

TEST(Hooks, GiveEachHandlerTheKeyAsItWasRead) {
  const auto spoil = [](KeyRecord key) { return MapControlKey(key = {ScanCode::Up}); };
  const decltype(HookTable::map_key_to_action) hook = {spoil, MapControlKey};
  EXPECT_EQ(InvokeHook(hook, {}, KeyRecord{ScanCode::End}), UiAction::End);
}

}  // namespace
}  // namespace foyer
