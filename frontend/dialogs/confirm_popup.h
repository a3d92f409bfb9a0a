// The one popup through which every decision that ends or changes the editing state of setup goes: a title, a
// question, Ok and Cancel. PromptSaveAndExit, PromptExitWithoutSaving and PromptResetWithoutSaving are
// declared in engine/upcalls.h, the hot keys F1, F2, F5, F10 and Esc in frontend/binding/setup_hot_keys.h.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/nodes/gui_node.h"
#include "platform/uefi/types.h"
#include "strings/dialogs.h"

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
  StoreBootOrder = 15,  // The edited boot order of the summary page or the boot-priority bar.
  LeaveAdvancedFrame = 16,
  DrivePassword = 18,
  PasswordAgain = 19,
  Dismiss = 20,
  DismissNotice = 21,
  MessageBoxOk = 22,  // The buttons answer the message box: the first 0, the second 1.
  DismissOther = 23,
  ToFrontPage = 24,
  StartShell = 0xFF,  // Any number not named here starts the built-in shell.
};

// The title and the question of a popup, as tokens of Foyer's own strings.
struct MessageTextRecord {
  StringId title = 0;
  StringId message = 0;
};

// The elements of the popup, which the message box shares.
enum class ConfirmElement : uint32_t { Root, Backdrop, Panel, Title, Message, Ok, Cancel };
void ElementBlock(ConfirmElement);

// Builds gConfirmPopupRoot afresh. With `single_button` it has no Cancel, and Ok stands in the middle.
void BuildConfirmPopup(bool single_button = false);
// Puts the texts, Ok and Cancel, and the action into the popup.
void SetConfirmPopup(const MessageTextRecord& record, ConfirmAction action);
// The same with other button texts.
void SetConfirmPopup(const MessageTextRecord& record, StringId first_button, StringId second_button,
                     ConfirmAction action);
// SetConfirmPopup, then shows it.
void ShowConfirmPopup(const MessageTextRecord& record, ConfirmAction action);

// What the popup shows and does while it waits, so that a box opened over it may use the popup and give it
// back as it was.
struct ConfirmPopupContent {
  MessageTextRecord record;
  StringId first_button = 0;
  StringId second_button = 0;
  ConfirmAction action = ConfirmAction::Dismiss;
  bool single_button = false;
};
ConfirmPopupContent GetConfirmPopupContent();
// Builds the popup in the form that the content had, and puts the content back.
void RestoreConfirmPopup(const ConfirmPopupContent& content);

// The prompts of the exit page and the hot keys.
void PromptSaveValues();
void PromptLoadPrevious();
void PromptLoadDefaults();
void PromptSaveUserDefaults();
void PromptRestoreUserDefaults();
// Builds the save review afresh and shows it, with the focus on its Ok.
void OpenSaveReview();

// What Ok and Cancel do; the popup's buttons call them with the action that it was opened with.
void RunConfirmAction(ConfirmAction action);
void CancelConfirmAction(ConfirmAction action);

// Ends the main loop, and so setup. A reset that follows a SendForm is its caller's to make, so it is told.
void LeaveSetup();

// The built-in actions of the engine's exit page; false for an id that the table does not hold.
bool RunExitMenuItem(uint64_t id);

// The records of the popups that others open.
inline constexpr MessageTextRecord kSaveAndResetText = {str::kSaveAndResetTitle, str::kSaveAndResetQuestion};
inline constexpr MessageTextRecord kSaveAndExitText = {str::kSaveAndExitTitle, str::kSaveAndExitQuestion};
inline constexpr MessageTextRecord kExitWithoutSavingText = {str::kExitWithoutSavingTitle,
                                                             str::kExitWithoutSavingQuestion};
inline constexpr MessageTextRecord kSecureBootWarningText = {str::kWarning, str::kSecureBootNotice};

// The boot order that the user dragged on the summary page or the boot-priority bar, until it is stored as
// BootOrder or the changes are discarded.
inline std::optional<std::vector<uint16_t>> gDraggedBootOrder;
// Writes it as BootOrder and forgets it.
void StoreDraggedBootOrder();

}  // namespace foyer
