// What POST and boot need from the layers above them, which define these.
#pragma once

#include "platform/protocols/post_services.h"
#include "platform/protocols/vendor_var_cache.h"

namespace foyer {

// From frontend/.

// Runs the graphical setup until the user leaves it. NotFound without a display or a pointer protocol.
Status RunGraphicalSetup();

// Once per boot: tells other drivers that setup is being entered, and raises HookSetupEntered.
void SignalSetupEnter();

// Around a loader that is started from setup.
void SaveSetupScreen();
void RestoreSetupScreen();
// What else the pointer hears before a boot: the boot menu drops the input that was not read, a setup control
// stops following the device.
enum class PointerHandOver : uint8_t { Suspend, DropInput, Stop };
void SuspendSetupPointer(PointerHandOver hand_over = PointerHandOver::Suspend);
void ResumeSetupPointer();
// After a loader that was started from setup has returned: the display, the keyboard and the pointer that it
// may have disconnected and connected again are other instances now, and those of before are gone.
void FindSetupConsolesAgain();

// Shows the page that has nothing on it.
void ActivateBlankPage();

// The graphical menu. An error when the user leaves it without a choice.
Status ShowOptionMessageBox(HiiHandle strings, StringId title, StringId legend, PostMenuItem* items,
                            uint16_t count, uint16_t* selection);

// Asks for one line of text. The buffer has room for `max_length` characters and a NUL.
void ShowTextInputBox(HiiHandle strings, StringId title, StringId prompt, char16_t* buffer,
                      size_t max_length);

// Lists the USB drives anew; an error when there is none.
Status RefreshDriveList();
void FreeDriveList();

// From update/.

// Builds the user-profile page afresh and shows it until the user leaves it, then the page and the focus of
// before.
void RunUserProfilePage(UserProfileCallback callback);

}  // namespace foyer
