// The setup hot keys: the function keys and Escape, each with the handler of the page or popup that it opens,
// which defines it.
#pragma once

#include "platform/protocols/key_code_input.h"

namespace foyer {

// Runs the handler of a function key or Escape that was pressed without modifiers.
void DispatchSetupHotKey(const KeyRecord& key);

void HotKeyGeneralHelp();    // F1, confirm_popup.cpp
void HotKeyLoadPrevious();   // F2, confirm_popup.cpp
void HotKeyMyFavorite();     // F3, favorites_page.cpp
void HotKeyLedPopup();       // F4, lighting_popup.cpp
void HotKeyLoadDefaults();   // F5, confirm_popup.cpp
void HotKeyFanPage();        // F6, fan_page.cpp
void HotKeyToggleMode();     // F7, summary_page.cpp
void HotKeyBootMenu();       // F8, boot_menu_popup.cpp
void HotKeySearch();         // F9, search_page.cpp
void HotKeySaveReview();     // F10, confirm_popup.cpp
void HotKeyScreenCapture();  // F12, screen_capture.cpp
void HotKeyEscape();         // confirm_popup.cpp

}  // namespace foyer
