// The two popups that take typed text: the password dialog of a PASSWORD question, and the one-line
// text-entry box that other drivers and the profile tool ask with. ShowTextInputBox is declared in the
// upcalls of POST.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/input/ui_action.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/nodes/gui_node.h"
#include "strings/access.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/password_dialog.h"

namespace foyer {

// The elements of the password dialog: a row for each entry, with its label.
enum class PasswordElement : uint32_t {
  Root,
  Backdrop,
  Panel,
  Title,
  Rows,
  CurrentRow,
  CurrentLabel,
  CurrentEntry,
  NewRow,
  NewLabel,
  NewEntry,
  ConfirmRow,
  ConfirmLabel,
  ConfirmEntry,
  Ok,
  Cancel,
};
void ElementBlock(PasswordElement);

// What Ok found. Stored and the three refusals are the outcomes that the user is told of; NotStored is a
// store that the drive or the working values refused.
enum class PasswordCheck : uint8_t {
  Stored = 1,
  ClearAsked = 2,
  Invalid = 3,
  WrongCurrent = 4,
  NotStored = 5
};

// (Re)builds the dialog's tree, into gPasswordDialogRoot.
void BuildPasswordDialog();
// Makes the entries edit `question`, and hides the current-password row when it has no password.
void BindPasswordDialog(GuiNode& tree, const GuiNodeDescriptor& question);
// Builds, binds and shows the dialog for the question, with the focus on its first entry.
void OpenPasswordDialog(const GuiNodeDescriptor& question);
// A key typed into one of the entries: a printable character is appended, Backspace takes the last one off.
// The text never outgrows the question's storage.
void TypeIntoPasswordEntry(GuiNode& tree, const GuiNodeDescriptor& entry, char16_t character,
                           UiAction action);
// Checks the three texts and stores a new password. None when a text could not be copied.
std::optional<PasswordCheck> CheckPasswordEntries(GuiNode& tree);
void OnPasswordOk(GuiNodeDescriptor& button, const BoundValue& argument);
void OnPasswordCancel(GuiNodeDescriptor& button, const BoundValue& argument);
// Cancel and Esc: back to the page, with every typed text wiped and nothing stored.
void ClosePasswordDialog();
// Wipes the typed texts, the dialog's own and its edit boxes'.
void ClearPasswordEntries(GuiNode& tree);
// Whether any byte of the question's stored value is set.
bool QuestionHasPassword(const GuiNodeDescriptor& question);

// The confirmation popup's answer to what the dialog asked it (actions DrivePassword and PasswordAgain):
// its first button or its second.
void AnswerPasswordQuestion(ConfirmAction action, bool first_button);

// The popups that the dialog shows.
inline constexpr MessageTextRecord kInvalidPasswordText = {str::kError, str::kInvalidPassword};
inline constexpr MessageTextRecord kClearPasswordText = {str::kWarning, str::kClearOldPassword};
inline constexpr MessageTextRecord kWrongCurrentPasswordText = {str::kError, str::kInvalidCurrentPassword};
inline constexpr MessageTextRecord kPasswordNotStoredText = {str::kError, str::kPasswordNotStored};

// The text-entry box's tree is the run's gTextInputRoot.

}  // namespace foyer
