// Which handlers run at each hook, in order. A board changes Foyer's behaviour here, not where a hook is
// raised.
#include "engine/hooks.h"
#include "engine/input/key_map.h"
#include "engine/upcalls.h"
#include "engine/values/setup_actions.h"

namespace foyer {

constexpr HookTable gHookTable = {
    .draw_post_logo = kNoHandlers,
    .check_post_passwords = kNoHandlers,
    .setup_entered = kNoHandlers,
    .continue_boot = kNoHandlers,
    .engine_started = kNoHandlers,
    .post_flow_start = kNoHandlers,
    .map_key_to_action = {MapControlKey},
    .poll_post_hot_keys = kNoHandlers,
    .before_legacy_boot = kNoHandlers,
    .after_legacy_boot = kNoHandlers,
    .before_efi_boot = kNoHandlers,
    .after_efi_boot = kNoHandlers,
    .changes_saved = kNoHandlers,
    .defaults_loaded = kNoHandlers,
    .post_wait_loop = kNoHandlers,
    .query_10 = kNoHandlers,
    .query_11 = kNoHandlers,
    .query_12 = kNoHandlers,
    .query_13 = kNoHandlers,
    .encode_password = kNoHandlers,
    .get_ui_colors = {GetDefaultColors},
    .input_rejected = kNoHandlers,
    .user_defaults_restored = kNoHandlers,
    .default_images_loaded = kNoHandlers,
    .changes_discarded = kNoHandlers,
    .question_value_changed = kNoHandlers,
    .show_boot_menu = kNoHandlers,
    .boot_menu_selection = kNoHandlers,
    .load_defaults_key = {LoadDefaultsHookDefault},
    .before_reset = kNoHandlers,
    .map_click_to_action = {MapMouseAction},
    .before_popup_boot = kNoHandlers,
    .console_ready = kNoHandlers,
    .setup_starting = kNoHandlers,
    .console_mode_set = kNoHandlers,
    .reserved_24 = kNoHandlers,
    .logo_dismissed = kNoHandlers,
    .setup_init_done = kNoHandlers,
    .reserved_27 = kNoHandlers,
};

// What runs for a hook whose line is taken out of the table above.
constexpr HookTable gHookDefaults = {
    .map_key_to_action = {MapControlKey},
    .get_ui_colors = {GetDefaultColors},
    .load_defaults_key = {LoadDefaultsHookDefault},
    .map_click_to_action = {MapMouseAction},
};

}  // namespace foyer
