// The graphical message box, option popup and progress box. While setup runs they also serve the POST
// services' message box, menu and progress message box: PostServicesMessageBox, ShowOptionMessageBox
// (declared in post_boot/upcalls.h) and PostServicesProgress have the types of those slots.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/dialogs/confirm_popup.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/types.h"

namespace foyer {

// ---- Message box: the confirmation popup, answered in a modal loop.

// Shows the record modally, with one button for Ok, Yes and No for YesNo, else Ok and Cancel. 0 when the
// first button ended it, 1 for the second button or Esc. A box opened while another is open is answered on
// its own; the other then shows again.
uint8_t ShowMessageBox(const MessageTextRecord& record, MessageBoxType type);
// The same with texts. Always succeeds; the choice is stored where `choice` points unless it is null.
Status ShowMessageBoxText(std::u16string_view title, std::u16string_view message, MessageBoxType type,
                          uint8_t* choice);
Status ShowMessageBoxTokenTitle(StringId title, std::u16string_view message, MessageBoxType type,
                                uint8_t* choice);
Status ShowMessageBoxTokens(StringId title, StringId message, MessageBoxType type, uint8_t* choice);
// Slot 4. Null texts show as empty.
Status PostServicesMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type,
                              uint8_t* choice);

// The popup's buttons answer the innermost message box with this, and end its modal loop.
void AnswerMessageBox(uint8_t button);

// Ends the modal loop of the open dialog, as if cancelled when `cancelled` is set. The event handling calls
// it for Esc.
void EndDialog(bool cancelled);

// ---- Option popup.

// A menu to show: the visible entries stand first, then `hidden_count` hidden ones.
struct OptionPopupDescriptor {
  StringId title = 0;   // kNoString for none.
  StringId legend = 0;  // kNoString for none.
  std::vector<PostMenuItem> entries;
  uint16_t hidden_count = 0;
};

// The index among the visible entries of the one chosen by Enter; gOptionChosen says whether one was. Texts
// are tokens of `strings`, Foyer's own for null.
uint16_t ShowOptionPopup(HiiHandle strings, const OptionPopupDescriptor& descriptor);
void BuildOptionPopup();
// Gives the list node of the option popup a copy of `element`, as the engine value that it edits. A later
// menu of the POST services shows its own entries again.
void BindOptionPopupList(GuiNode& tree, const GuiNodeDescriptor& element);

// ---- Progress box: each call runs one round of the loop and returns.

// The percentage that the progress box shows.
inline uint32_t gProgressValue = 0;

// The progress box's elements: its title, message and percentage over the bar.
enum class ProgressElement : uint32_t { Root, Backdrop, Panel, Title, Message, Percent, Bar };
void ElementBlock(ProgressElement);

void BuildProgressBox();
// `box` is the caller's handle; an update without one is Unsupported.
Status ShowProgressBox(ProgressBoxAction action, std::u16string_view title, std::u16string_view message,
                       size_t percent, void** box);
// Slot 15. NotReady without a console.
Status PostServicesProgress(ProgressBoxAction action, const char16_t* title, const char16_t* message,
                            const char16_t* legend, size_t percent, void** box, PostKey* key);

}  // namespace foyer
