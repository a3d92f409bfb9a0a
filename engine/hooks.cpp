#include "engine/hooks.h"

#include "engine/upcalls.h"

namespace foyer {
namespace {

template <typename HookType, typename... Arguments>
auto Raise(HookType HookTable::*hook, Arguments&&... arguments) {
  return InvokeHook(gHookTable.*hook, gHookDefaults.*hook, arguments...);
}

}  // namespace

void HookDrawPostLogo() { Raise(&HookTable::draw_post_logo); }
void HookConsoleReady() { Raise(&HookTable::console_ready); }
void HookConsoleModeSet() { Raise(&HookTable::console_mode_set); }
void HookEngineStarted() { Raise(&HookTable::engine_started); }
void HookPostFlowStart() { Raise(&HookTable::post_flow_start); }
void HookPostWaitLoop() { Raise(&HookTable::post_wait_loop); }
void HookLogoDismissed() { Raise(&HookTable::logo_dismissed); }

void HookContinueBoot() { Raise(&HookTable::continue_boot); }
void HookBeforeLegacyBoot() { Raise(&HookTable::before_legacy_boot); }
void HookAfterLegacyBoot() { Raise(&HookTable::after_legacy_boot); }
void HookBeforeEfiBoot() { Raise(&HookTable::before_efi_boot); }
void HookAfterEfiBoot() { Raise(&HookTable::after_efi_boot); }
void HookShowBootMenu() { Raise(&HookTable::show_boot_menu); }
void HookBootMenuSelection() { Raise(&HookTable::boot_menu_selection); }
void HookBeforePopupBoot() { Raise(&HookTable::before_popup_boot); }

void HookSetupEntered() { Raise(&HookTable::setup_entered); }
void HookSetupStarting() { Raise(&HookTable::setup_starting); }
void HookSetupInitDone() { Raise(&HookTable::setup_init_done); }
void HookDefaultImagesLoaded() { Raise(&HookTable::default_images_loaded); }
void HookQuestionValueChanged() { Raise(&HookTable::question_value_changed); }
void HookChangesSaved() { Raise(&HookTable::changes_saved); }
void HookChangesDiscarded() { Raise(&HookTable::changes_discarded); }
void HookDefaultsLoaded() { Raise(&HookTable::defaults_loaded); }
void HookUserDefaultsRestored() { Raise(&HookTable::user_defaults_restored); }
void HookInputRejected() { Raise(&HookTable::input_rejected); }
void HookBeforeReset() { Raise(&HookTable::before_reset); }

uint8_t HookCheckPostPasswords() {
  uint8_t result = 0;
  for (const auto check : gHookTable.check_post_passwords.HandlersOr(gHookDefaults.check_post_passwords))
    result |= check();
  return result;
}

void HookPollPostHotKeys(efi::Event timer, void* context) {
  Raise(&HookTable::poll_post_hot_keys, timer, context);
}
void HookEncodePassword(std::span<char16_t> password, const PasswordSalt& salt) {
  Raise(&HookTable::encode_password, password, salt);
}
void HookLoadDefaultsKey(const ValueCache& defaults) { Raise(&HookTable::load_defaults_key, defaults); }

UiAction MapKeyToAction(const KeyRecord& key) { return Raise(&HookTable::map_key_to_action, key); }
UiAction MapClickToAction(const PointerEventRecord* event) {
  return Raise(&HookTable::map_click_to_action, event);
}

UiColors GetUiColors() {
  UiColors colors;
  Raise(&HookTable::get_ui_colors, colors);
  return colors;
}

}  // namespace foyer
