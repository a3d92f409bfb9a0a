// The graphical message box, option popup and progress box. While setup runs they also serve the POST
// services' message box, menu and progress message box.
#pragma once

#include <cstdint>
#include <string_view>

#include "frontend/dialogs/confirm_popup.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/types.h"

namespace foyer {

// Shows the record modally, with one button for Ok, Yes and No for YesNo, else Ok and Cancel. 0 when the
// first button ended it, 1 for the second button or Esc.
uint8_t ShowMessageBox(const MessageTextRecord& record, MessageBoxType type);
// The same with texts. Always succeeds; the choice is stored where `choice` points unless it is null.
Status ShowMessageBoxText(std::u16string_view title, std::u16string_view message, MessageBoxType type,
                          uint8_t* choice);
Status ShowMessageBoxTokenTitle(StringId title, std::u16string_view message, MessageBoxType type,
                                uint8_t* choice);
Status ShowMessageBoxTokens(StringId title, StringId message, MessageBoxType type, uint8_t* choice);

void BuildOptionPopup();
void BuildProgressBox();
// Gives every list node of the option popup a copy of `element`, as the engine value that it edits.
void BindOptionPopupList(GuiNode& tree, const GuiNodeDescriptor& element);

// The percentage that the progress box shows.
inline uint32_t gProgressValue = 0;

enum class ProgressAction : uint8_t { Open = 1, Update = 2, Close = 3 };
Status ShowProgressBox(ProgressAction action, std::u16string_view title, std::u16string_view message,
                       uint32_t percent);

// Ends the modal loop of the open dialog, as if cancelled when `cancelled` is set.
void EndDialog(bool cancelled);

}  // namespace foyer
