// The one popup through which every decision that ends or changes the editing state of setup goes: a title, a
// question, Ok and Cancel.
#pragma once

#include <cstdint>

#include "frontend/nodes/gui_node.h"
#include "platform/uefi/types.h"

namespace foyer {

// What Ok carries out. The numbers are those of the engine's exit items and of the callers' records.
enum class ConfirmAction : uint32_t {
  SaveAndExit = 1,
  ExitWithoutSaving = 2,
  SaveValues = 3,
  LoadPrevious = 4,
  LoadDefaults = 5,
  SaveUserDefaults = 6,
  RestoreUserDefaults = 7,
  SaveAndReset = 9,
  ResetWithoutSaving = 10,
  StoreBootOrder = 15,  // The summary page's edited order.
  LeaveAdvancedFrame = 16,
  DrivePassword = 18,
  PasswordAgain = 19,
  Dismiss = 20,
  DismissNotice = 21,
  MessageBoxOk = 22,
  DismissOther = 23,
  ToFrontPage = 24,
};

// The title and the question of a popup, as tokens of Foyer's own strings.
struct MessageTextRecord {
  StringId title = 0;
  StringId message = 0;
};

void BuildConfirmPopup();
// Puts the texts and the action into the popup, unless a message box has taken it over.
void SetConfirmPopup(const MessageTextRecord& record, ConfirmAction action);
// SetConfirmPopup, then shows it.
void ShowConfirmPopup(const MessageTextRecord& record, ConfirmAction action);

// The built-in actions of the engine's exit page; false for an id that the table does not hold.
bool RunExitMenuItem(uint64_t id);

// The records of the popups that others open.
inline constexpr MessageTextRecord kSaveAndResetText = {43, 45};
inline constexpr MessageTextRecord kSaveAndExitText = {40, 42};
inline constexpr MessageTextRecord kExitWithoutSavingText = {48, 49};
inline constexpr MessageTextRecord kSecureBootWarningText = {72, 73};

// The values were saved in this run by "Save Setup Values".
inline bool gSavedInRun = false;

}  // namespace foyer
