#include "post_boot/post/post_flow.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/values/default_caches.h"
#include "engine/values/setup_variables.h"
#include "platform/base/scope.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/boot_names.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "post_boot/access/setup_password.h"
#include "post_boot/boot/launch.h"
#include "post_boot/boot/legacy/bbs_table.h"
#include "post_boot/boot/legacy/dev_order.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/boot/option_variables.h"
#include "post_boot/post/boot_flow.h"
#include "post_boot/post/cmos_check.h"
#include "post_boot/post/screen/post_screen.h"
#include "post_boot/post/version_strings.h"
#include "post_boot/upcalls.h"
#include "strings/post.h"

namespace foyer {
namespace {

using enum BootFlowCondition;

constexpr uint16_t kDefaultTimeoutSeconds = 10;
constexpr uint16_t kWaitForever = 0xFFFF;
// The wait is counted in tenths of a second, in 16 bits of which the highest values have other meanings.
constexpr uint16_t kLongestCountedSeconds = 6552;
constexpr Duration kLongestWait = Milliseconds(uint64_t{0xFFFE} * 100);

constexpr uint16_t kKeyboardStatusPort = 0x64;
constexpr uint8_t kKeystrokeWaiting = 0x01;
constexpr uint16_t kPostCodePort = 0x80;
constexpr Duration kFastBootKeyPeriod = Milliseconds(100);
constexpr Duration kFastBootKeyWindow = Seconds(1);

bool gPostFlowRunning = false;

bool IsUserLevel() { return gSystemAccessLevel == AccessLevel::User; }

// A fast boot has no wait, but a key that is already down gets a second in which to arrive.
void CatchFastBootKey() {
  if (gEnterSetup || ReadBootFlowVariable() != FastBoot) return;
  const uint8_t keyboard_status = hw::In8(kKeyboardStatusPort);
  if (!(keyboard_status & kKeystrokeWaiting)) return;
  const auto timer = Event::Every(kFastBootKeyPeriod, [] { HookPollPostHotKeys(); });
  hw::Out8(kPostCodePort, keyboard_status);
  Stall(kFastBootKeyWindow);
  HookPollPostHotKeys();
}

bool HasRequest() { return gEnterSetup || gBootFlow != Normal; }

// Settles what was asked for so far against the condition that another driver may have set. False when it
// calls off a fast boot, for which the boot manager has not connected enough devices to do anything else.
bool ReconcileEarlyRequest() {
  if (!HasRequest()) return true;
  const BootFlowCondition stored = ReadBootFlowVariable();
  if (stored == FastBoot && (gBootFlow != FastBoot || gEnterSetup)) return false;
  if (stored == Normal) {
    WriteBootFlowVariable(gBootFlow);
  } else {
    gBootFlow = Normal;
  }
  return true;
}

void WaitForHotKeys(std::optional<Duration> limit) {
  volatile bool expired = limit && limit->ticks == 0;
  Event timer;
  if (limit && !expired) {
    timer = Event::After(*limit, [&expired] { expired = true; }).value_or({});
    if (!timer) expired = true;
  }
  SignalProtocolNotify(kWaitBeginsGuid);
  while (!expired && !HasRequest()) {
    HookPollPostHotKeys();
    HookPostWaitLoop();
  }
  SignalProtocolNotify(kWaitEndedGuid);
}

bool IsActive(uint16_t number) {
  const LoadOptionRecord* const option = FindBootOption(number);
  return option && option->active();
}

// A legacy option boots its group's first device, which must be enabled.
bool IsBootable(uint16_t number) {
  if (!IsActive(number)) return false;
  const LoadOptionRecord& option = *FindBootOption(number);
  if (!option.IsLegacy()) return true;
  const auto group = FindLegacyGroup(GetVariableFromCacheOrStore(var::kLegacyDevOrder), option);
  return group && !group->slots.empty() && IsSlotEnabled(group->slots.front());
}

// The entries of BootOrder before the first that is missing or inactive.
OptionOrder ReadBootRun() {
  OptionOrder order = ReadStoredOrder(kBootOrderVariable);
  order.erase(std::ranges::find_if_not(order, IsActive), order.end());
  return order;
}

void PrintAndWaitForKey(StringId message) {
  if (gST->con_out) gST->con_out->OutputString(gST->con_out, OwnText(message).c_str());
  size_t index = 0;
  if (gST->con_in) gBS->WaitForEvent(1, &gST->con_in->wait_for_key, &index);
}

// Whether the user, asked to try again, wants setup instead.
bool PollForSetupRequest() {
  HookPollPostHotKeys();
  return gEnterSetup;
}

void ResetBootFlow() {
  gBootFlow = Normal;
  WriteBootFlowVariable(Normal);
}

// One call of PostHandshake().
class PostFlow {
 public:
  Status Run() {
    if (Post()) {
      for (bool request = gEnterSetup;; request = true) {
        EnterSetup(request);
        // Who may not enter setup would be stuck here, and goes on to boot.
        if (gSetupOnly && !IsUserLevel()) continue;
        if (Boot() == Outcome::HandBack) break;
      }
    }
    ResetBootFlow();
    return result_;
  }

  Status EnterSetup(bool request) {
    gEnterSetup = request && !IsUserLevel();
    if (!gEnterSetup) return result_;
    if (gPostStatus != PostStatus::BootMenu) gPostStatus = PostStatus::EnteringSetup;
    Log("POST: entering %a", gPostStatus == PostStatus::BootMenu ? "the boot menu" : "setup");
    const ScopedValue no_text(gPostTextAllowed, false);
    const ScopedValue in_setup(gInSetup, true);
    if (gST->con_in) gST->con_in->Reset(gST->con_in, false);
    result_ = RunGraphicalSetup();
    SignalProtocolNotify(kSetupReturnedGuid);
    return result_;
  }

 private:
  enum class Outcome {
    Exhausted,
    SetupRequested,
    HandBack,  // A fast boot did not work out; the boot manager may try again with all devices.
  };

  static void Prepare() {
    if (ReadVariableAs<uint8_t>(kEnterUpdateVariable).value_or(0) == 1) gBootFlow = UpdateTool;
    HookPostFlowStart();
    InitPostScreen();
    if (!gWorkingValues.exists()) LoadVariableCache();
    gPostKeyTimer.Close();
    CatchFastBootKey();

    EnumerateLoadOptions();
    LoadLanguageList();
    UpdateBuildStrings();
    gPostStatus = PostStatus::Post;
  }

  // Everything up to the end of the wait for hot keys. False when the boot goes back to the caller.
  static bool Post() {
    Prepare();
    std::optional<Duration> wait = ReadHotKeyWait();
    HookPollPostHotKeys();
    if (!ReconcileEarlyRequest()) return false;
    CheckCmosState();

    const Status verdict = ProcessBootFlow();
    if (verdict == Status::Unsupported) {
      gSetupOnly = true;
      if (wait && wait->ticks != 0) wait.reset();
    }
    if (verdict == Status::NotStarted) wait = Duration{};
    if (gBootFlow != FastBoot) {
      gBootFlow = Normal;
    } else if (gSystemAccessLevel == AccessLevel::None &&
               GetInstalledPasswords().Has(InstalledPassword::User)) {
      return false;
    }

    WaitForHotKeys(wait);
    if (!gSetupOnly && gBootFlow != Normal) {
      WriteBootFlowVariable(gBootFlow);
      ProcessBootFlow();
    }
    return true;
  }

  Outcome Boot() {
    if (GetSetupVariable(var::kPasswords).size() < kPasswordVariableSize) {
      SetupEngineCleanup(ReloadSetupVariables());
    }
    gPostStatus = PostStatus::Booting;
    HookContinueBoot();

    if (const auto next = ReadVariableAs<uint16_t>(kBootNextVariable)) {
      DeleteVariable(kBootNextVariable);
      if (gBootFlow == FastBoot) return Outcome::HandBack;
      BootLoadOption(*next);
    }
    const OptionOrder run = ReadBootRun();
    const Outcome outcome = run.empty() ? BootWithoutOptions() : BootInOrder(run);
    if (outcome == Outcome::Exhausted && IsUserLevel()) {
      if (auto* const bios = LocateLegacyBios()) bios->LegacyBoot(bios, nullptr, 0, nullptr);
    }
    return outcome;
  }

  static Outcome BootWithoutOptions() {
    Status fallback = ProcessBootFlowFallback();
    while (fallback == Status::NotStarted) {
      PrintAndWaitForKey(str::kNoOptionToBoot);
      if (PollForSetupRequest()) return Outcome::SetupRequested;
      fallback = ProcessBootFlowFallback();
      gBootFlow = Normal;
    }
    return Outcome::Exhausted;
  }

  Outcome BootInOrder(std::span<const uint16_t> run) {
    while (true) {
      bool last_attempted = false;
      for (size_t i = 0; i < run.size(); ++i) {
        last_attempted = IsBootable(run[i]);
        if (!last_attempted) continue;
        result_ = BootLoadOption(run[i], run.subspan(i));
        if (std::exchange(first_boot_done_, true)) continue;
        SignalProtocolNotify(kFirstBootReturnedGuid);
        if (gBootFlow == FastBoot) return Outcome::HandBack;
      }
      if (!last_attempted || ProcessBootFlowFallback() != Status::NotStarted) return Outcome::Exhausted;
      if (PollForSetupRequest()) return Outcome::SetupRequested;
    }
  }

  Status result_ = Status::Unsupported;
  bool first_boot_done_ = false;
};

}  // namespace

std::optional<Duration> ReadHotKeyWait() {
  uint16_t seconds = kDefaultTimeoutSeconds;
  if (const Bytes stored = GetSetupVariable(var::kBootTimeout); stored.size() >= sizeof(seconds)) {
    seconds = ByteReader(stored).U16();
  } else {
    SetSetupVariable(var::kBootTimeout, BytesOf(seconds));
  }
  if (seconds == kWaitForever) return std::nullopt;
  return seconds > kLongestCountedSeconds ? kLongestWait : Seconds(seconds);
}

Status PostHandshake() {
  // Timers and notifications must run while the flow waits.
  const ApplicationTpl priority;
  if (gPostFlowRunning) return PostFlow().EnterSetup(true);
  const ScopedValue running(gPostFlowRunning, true);
  return PostFlow().Run();
}

}  // namespace foyer
