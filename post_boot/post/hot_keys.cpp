#include "post_boot/post/hot_keys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/hooks.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/modal_loop.h"
#include "platform/base/text.h"
#include "platform/uefi/log.h"
#include "platform/uefi/setup_figures.h"
#include "platform/uefi/variable.h"
#include "post_boot/post/key_option.h"
#include "post_boot/post/post_services.h"
#include "post_boot/post/post_state.h"
#include "post_boot/post/screen/text_console.h"
#include "strings/post.h"

namespace foyer {
namespace {

constexpr Duration kPollPeriod = Milliseconds(500);

constexpr PostKey kSetupKeys[] = {
    {.scan_code = efi::ScanCode::Delete},
    {.scan_code = efi::ScanCode::F2},
    {.character = u'.'},  // The Del key of the numeric pad, under Num Lock.
};
constexpr PostKey kBootMenuKey{.scan_code = efi::ScanCode::F8};

constexpr VariableName kBootOptionSupportVariable{u"BootOptionSupport", efi::kGlobalVariableGuid};
constexpr uint32_t kSupportsKeyOptions = 1;

std::vector<BootHotKeyEntry> gBootHotKeys;
bool gBootMenuAnnounced = false;

bool IsKeyOptionName(std::u16string_view name) {
  constexpr std::u16string_view kPrefix = u"Key";
  constexpr size_t kDigits = 4;
  return name.size() == kPrefix.size() + kDigits &&
         EqualsIgnoringCase(name.substr(0, kPrefix.size()), kPrefix) &&
         ParseUnsigned(name.substr(kPrefix.size()), Radix::Hexadecimal);
}

bool IsBootOptionUnchanged(const BootHotKeyEntry& entry) {
  const auto option =
      ReadVariable({Format(u"Boot%04X", entry.boot_option).c_str(), efi::kGlobalVariableGuid});
  return option && entry.boot_option_crc != 0 && Crc32(*option) == entry.boot_option_crc;
}

void RequestBootMenu() {
  if (!std::exchange(gBootMenuAnnounced, true)) {
    gPostServices.PostDisplayMessage(OwnText(str::kEnteringBootMenu).c_str());
  }
  gBootFlow = BootFlowCondition::BootMenu;
}

void HandleHotKey(const KeyRecord& key) {
  const auto matches = [&key](const PostKey& wanted) { return KeyMatches(key, wanted); };
  const auto bound = std::ranges::find_if(gBootHotKeys, matches, &BootHotKeyEntry::key);
  if (std::ranges::any_of(kSetupKeys, matches)) {
    NoteSetupKey();
    gEnterSetup = true;
  } else if (matches(kBootMenuKey)) {
    RequestBootMenu();
  } else if (bound != gBootHotKeys.end()) {
    gBootFlow = BootFlowCondition::HotKeyBoot;
    gHotKeyBootOption = bound->boot_option;
  } else if (key.character == u'\t' && key.scan_code == efi::ScanCode::None && IsLogoShown()) {
    DropLogo();
    HookLogoDismissed();
    InitTextConsole();
  }
}

}  // namespace

void PollPostHotKeys(efi::Event, void*) {
  if (!gST->con_in || gDialogOwnsKeyboard || gEnterSetup || gBootFlow != BootFlowCondition::Normal) return;
  while (const auto key = TakeWaitingKey()) HandleHotKey(*key);
}

void StartPostHotKeyTimer() {
  if (gPostKeyTimer) return;
  gPostKeyTimer = Event::Every(kPollPeriod, [] { HookPollPostHotKeys(gPostKeyTimer.get()); }).value_or({});
  if (gPostKeyTimer) gPostKeyTimer.Signal();
}

void LoadBootOptionHotKeys() {
  ClearBootOptionHotKeys();
  efi::VariableAttributes attributes;
  const auto stored = ReadVariable(kBootOptionSupportVariable, &attributes);
  const uint32_t support = (stored ? ByteReader(*stored).U32() : 0) | kSupportsKeyOptions;
  WriteVariable(kBootOptionSupportVariable, stored ? attributes : kVolatileRuntime, BytesOf(support));

  for (const std::u16string& name : ListVariables(efi::kGlobalVariableGuid)) {
    if (IsKeyOptionName(name)) LoadBootOptionHotKey(name);
  }
}

void LoadBootOptionHotKey(std::u16string_view name) {
  const auto data = ReadVariable({std::u16string(name).c_str(), efi::kGlobalVariableGuid});
  if (!data) return;
  if (const auto entry = ParseKeyOption(*data); !entry) {
    Log("%s is ignored: it is too short", name);
  } else if (!IsBootOptionUnchanged(*entry)) {
    Log("%s is ignored: Boot%04X is not the option that it was made for", name, entry->boot_option);
  } else {
    gBootHotKeys.push_back(*entry);
  }
}

void ClearBootOptionHotKeys() { gBootHotKeys.clear(); }

}  // namespace foyer
