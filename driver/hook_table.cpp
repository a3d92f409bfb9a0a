// Which handlers run at each hook, in order. A board changes Foyer's behaviour here, not where a hook is
// raised.
#include "engine/hooks.h"
#include "engine/input/key_map.h"
#include "engine/upcalls.h"
#include "engine/values/setup_actions.h"
#include "post_boot/access/drive_unlock.h"
#include "post_boot/access/password_field.h"
#include "post_boot/access/post_key_protocol.h"
#include "post_boot/access/secure_boot_keys.h"
#include "post_boot/access/setup_password.h"
#include "post_boot/access/tpm_controls.h"
#include "post_boot/boot/boot_menu.h"
#include "post_boot/boot/disks/option_names.h"
#include "post_boot/boot/editing/option_deletion.h"
#include "post_boot/post/board_hooks/boot_graphics_mode.h"
#include "post_boot/post/board_hooks/legacy_support.h"
#include "post_boot/post/board_hooks/platform_services.h"
#include "post_boot/post/board_hooks/setup_hooks.h"
#include "post_boot/post/hot_keys.h"
#include "post_boot/post/screen/logo.h"
#include "post_boot/post/screen/post_screen.h"
#include "post_boot/vendor_var_cache.h"

namespace foyer {
namespace {

void RefreshKeyStatus() { CheckSecureBootKeys(); }

}  // namespace

constexpr HookTable gHookTable = {
    .draw_post_logo = {DrawPostLogoAndPrompt, DrawBoardItemBlank, HandlePendingReset, DrawLargeScreenLogo,
                       SignalConsoleReadyGroup, DrawBoardItemPicture},
    .check_post_passwords = {CheckUserPasswordHook, RegisterHddSecurityNotify},
    .setup_entered = {CheckAdminPasswordAtPost, DecorateBootOptionNames, RunOsServiceSlot0},
    .continue_boot = kNoHandlers,
    .engine_started = {PreparePostConsole, InstallPostKeyProtocol},
    .post_flow_start = kNoHandlers,
    .map_key_to_action = {MapControlKey},
    .poll_post_hot_keys = {PollPostHotKeys, RunPostKeyService},
    .before_legacy_boot = {SelectBootGraphicsMode, ClearLegacyRsdpCopy},
    .after_legacy_boot = {RepeatLegacyBootForGroup},
    .before_efi_boot = {SelectBootGraphicsMode, CopyTablesToLegacyRegion, RunBootServiceSlot0,
                        LaunchWindowsBootManager},
    .after_efi_boot = {RunBootServiceSlot1},
    .changes_saved = {CommitOptionDeletions, IncrementUpdateCount},
    .defaults_loaded = {RefreshKeyStatus, UpdateTpmSetupControls},
    .post_wait_loop = kNoHandlers,
    .query_10 = kNoHandlers,
    .query_11 = kNoHandlers,
    .query_12 = kNoHandlers,
    .query_13 = kNoHandlers,
    .encode_password = {EncodePassword},
    .get_ui_colors = {GetDefaultColors},
    .input_rejected = kNoHandlers,
    .user_defaults_restored = kNoHandlers,
    .default_images_loaded = kNoHandlers,
    .changes_discarded = {RevertOptionDeletions, RefreshKeyStatus},
    .question_value_changed = kNoHandlers,
    .show_boot_menu = kNoHandlers,
    .boot_menu_selection = {BbsPopupCalledHook},
    .load_defaults_key = {LoadDefaultsHookDefault},
    .before_reset = {ClearCmosFlagBeforeReset, DisableSataFeatureBeforeReset},
    .map_click_to_action = {MapMouseAction},
    .before_popup_boot = kNoHandlers,
    .console_ready = kNoHandlers,
    .setup_starting = {AdjustSecureBootPages},
    .console_mode_set = {SignalConsoleReadyGroup},
    .reserved_24 = kNoHandlers,
    .logo_dismissed = kNoHandlers,
    .setup_init_done = {InitCsmSetupState, InstallVendorVarCacheProtocol, RefreshKeyStatus},
    .reserved_27 = kNoHandlers,
};

// What runs for a hook whose line is taken out of the table above.
constexpr HookTable gHookDefaults = {
    .draw_post_logo = {DrawPostLogoAndPrompt},
    .check_post_passwords = {CheckUserPasswordAtPost},
    .setup_entered = {CheckAdminPasswordAtPost},
    .engine_started = {PreparePostConsole},
    .map_key_to_action = {MapControlKey},
    .poll_post_hot_keys = {PollPostHotKeys},
    .encode_password = {EncodePassword},
    .get_ui_colors = {GetDefaultColors},
    .boot_menu_selection = {BootFromMenuSelection},
    .load_defaults_key = {LoadDefaultsHookDefault},
    .map_click_to_action = {MapMouseAction},
    .setup_starting = {AdjustSecureBootPages},
};

}  // namespace foyer
