// Hooks are the fixed points at which a board attaches its own behaviour. Code raises a hook by calling its
// dispatcher; the hook table, fixed at build time, says which handlers then run and in which order.
//
// The framework keeps no state, so a hook may be raised from a notification while it is already running.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/input/ui_action.h"
#include "engine/input/ui_colors.h"
#include "platform/protocols/key_code_input.h"
#include "platform/uefi/types.h"

namespace foyer {

class ValueCache;
using PasswordSalt = std::array<uint8_t, 16>;

inline constexpr uint32_t kHookIdBase = 0xFFFF0000;
inline constexpr size_t kMaxHookHandlers = 8;

// Lists a hook without handlers: then nothing runs, not even its default.
inline constexpr struct NoHandlers {
} kNoHandlers;

// The handlers of one hook. A default-constructed hook is not listed.
template <uint32_t Number, typename Handler>
class Hook {
 public:
  static constexpr uint32_t kId = kHookIdBase + Number;

  constexpr Hook() = default;
  constexpr Hook(NoHandlers) : listed_(true) {}
  template <typename... Handlers>
  requires(sizeof...(Handlers) > 0 &&
           (std::is_convertible_v<Handlers, Handler*> && ...)) constexpr Hook(Handlers... handlers)
      : handlers_{handlers...}, count_(sizeof...(Handlers)), listed_(true) {}

  // The handlers to run: this hook's own, or those of `fallback` when this one is not listed.
  constexpr std::span<Handler* const> HandlersOr(const Hook& fallback) const {
    const Hook& chosen = listed_ ? *this : fallback;
    return {chosen.handlers_.data(), chosen.count_};
  }

 private:
  std::array<Handler*, kMaxHookHandlers> handlers_{};
  size_t count_ = 0;
  bool listed_ = false;
};

template <uint32_t Number>
using PlainHook = Hook<Number, void()>;
template <uint32_t Number>
using QueryHook = Hook<Number, uintptr_t(void* argument)>;

// One member per hook, in the order of their ids. The dispatchers below say when each is raised.
struct HookTable {
  PlainHook<0x01> draw_post_logo{};
  Hook<0x02, uint8_t()> check_post_passwords{};
  PlainHook<0x03> setup_entered{};
  PlainHook<0x04> continue_boot{};
  PlainHook<0x05> engine_started{};
  PlainHook<0x06> post_flow_start{};
  Hook<0x07, UiAction(KeyRecord key)> map_key_to_action{};
  Hook<0x08, void(efi::Event timer, void* context)> poll_post_hot_keys{};
  PlainHook<0x09> before_legacy_boot{};
  PlainHook<0x0A> after_legacy_boot{};
  PlainHook<0x0B> before_efi_boot{};
  PlainHook<0x0C> after_efi_boot{};
  PlainHook<0x0D> changes_saved{};
  PlainHook<0x0E> defaults_loaded{};
  PlainHook<0x0F> post_wait_loop{};
  QueryHook<0x10> query_10{};
  QueryHook<0x11> query_11{};
  QueryHook<0x12> query_12{};
  QueryHook<0x13> query_13{};
  Hook<0x14, void(std::span<char16_t> password, const PasswordSalt& salt)> encode_password{};
  Hook<0x15, void(UiColors& colors)> get_ui_colors{};
  PlainHook<0x16> input_rejected{};
  PlainHook<0x17> user_defaults_restored{};
  PlainHook<0x18> default_images_loaded{};
  PlainHook<0x19> changes_discarded{};
  PlainHook<0x1A> question_value_changed{};
  PlainHook<0x1B> show_boot_menu{};
  PlainHook<0x1C> boot_menu_selection{};
  Hook<0x1D, void(const ValueCache& defaults)> load_defaults_key{};
  PlainHook<0x1E> before_reset{};
  Hook<0x1F, UiAction(const PointerEventRecord* event)> map_click_to_action{};
  PlainHook<0x20> before_popup_boot{};
  PlainHook<0x21> console_ready{};
  PlainHook<0x22> setup_starting{};
  PlainHook<0x23> console_mode_set{};
  Hook<0x24, void(void* first, void* second)> reserved_24{};
  PlainHook<0x25> logo_dismissed{};
  PlainHook<0x26> setup_init_done{};
  PlainHook<0x27> reserved_27{};
};

// Runs the handlers of `hook` in order, or those of `fallback` when it is not listed, and returns what the
// last one returned (zero when none ran). An argument taken by value is copied afresh for each handler.
template <uint32_t Number, typename Result, typename... Parameters>
Result InvokeHook(const Hook<Number, Result(Parameters...)>& hook,
                  const Hook<Number, Result(Parameters...)>& fallback,
                  std::type_identity_t<Parameters>... arguments) {
  if constexpr (std::is_void_v<Result>) {
    for (const auto handler : hook.HandlersOr(fallback)) handler(arguments...);
  } else {
    Result result{};
    for (const auto handler : hook.HandlersOr(fallback)) result = handler(arguments...);
    return result;
  }
}

// POST.
void HookDrawPostLogo();    // The POST screen is being set up.
void HookConsoleReady();    // The console is ready for the POST screen.
void HookConsoleModeSet();  // The text console was set to its mode.
void HookEngineStarted();   // The entry point has built the working values.
void HookPostFlowStart();   // The boot manager has called the POST flow.
void HookPostWaitLoop();    // Every turn of the POST flow's wait.
void HookLogoDismissed();   // Tab was pressed while the logo showed.

// Booting.
void HookContinueBoot();  // The POST flow is about to boot.
void HookBeforeLegacyBoot();
void HookAfterLegacyBoot();
void HookBeforeEfiBoot();
void HookAfterEfiBoot();
void HookShowBootMenu();       // Free for a board; Foyer does not raise it.
void HookBootMenuSelection();  // The graphical boot menu was answered.
void HookBeforePopupBoot();    // An entry of the boot menu is about to be booted.

// Setup.
void HookSetupEntered();         // The first entry of this boot.
void HookSetupStarting();        // The page set starts and the values are loaded.
void HookSetupInitDone();        // Right after that.
void HookDefaultImagesLoaded();  // The default caches were built.
void HookQuestionValueChanged();
void HookChangesSaved();
void HookChangesDiscarded();
void HookDefaultsLoaded();
void HookUserDefaultsRestored();
void HookInputRejected();  // An input field cannot take a typed character.
void HookBeforeReset();    // The reset that follows setup is next.

// The bitwise OR of what the password checks at POST returned.
uint8_t HookCheckPostPasswords();
// Polls the POST hot keys. It can be a timer's notify function.
void HookPollPostHotKeys(efi::Event timer = nullptr, void* context = nullptr);
// Turns a whole password field, in place, into the form in which it is stored.
void HookEncodePassword(std::span<char16_t> password, const PasswordSalt& salt);
// The user confirmed that these defaults are to be loaded.
void HookLoadDefaultsKey(const ValueCache& defaults);

UiAction MapKeyToAction(const KeyRecord& key);
UiAction MapClickToAction(const PointerEventRecord* event);
UiColors GetUiColors();

}  // namespace foyer
