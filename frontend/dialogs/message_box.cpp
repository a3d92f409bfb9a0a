#include "frontend/dialogs/message_box.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/popup_tree.h"
#include "frontend/setup_state.h"
#include "platform/base/scope.h"
#include "strings/common.h"
#include "toolkit/app/application.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

constexpr uint8_t kFirstButton = 0;
constexpr uint8_t kSecondButton = 1;  // Also Esc.

// Each open message box. Its texts are written anew whenever it is shown, since a box opened from within it
// may use the same strings.
struct MessageBoxLevel {
  std::function<MessageTextRecord()> texts;
  MessageBoxType buttons;
  uint8_t answer = kSecondButton;
};
std::vector<MessageBoxLevel*> gOpenMessageBoxes;

// The one-button form of the popup is built only for as long as it is needed.
void BuildPopupFor(MessageBoxType buttons) {
  const bool single = buttons == MessageBoxType::Ok;
  GuiNode* popup = CurrentRun().gConfirmPopupRoot.get();
  const bool built_single = popup && !FindNodeById(*popup, ConfirmElement::Cancel);
  if (!popup || single != built_single) BuildConfirmPopup(single);
}

void Show(const MessageBoxLevel& level) {
  BuildPopupFor(level.buttons);
  const MessageTextRecord record = level.texts();
  if (level.buttons == MessageBoxType::YesNo)
    SetConfirmPopup(record, str::kYes, str::kNo, ConfirmAction::MessageBoxOk);
  else
    SetConfirmPopup(record, str::kOk, str::kCancel, ConfirmAction::MessageBoxOk);
  ActivatePage(CurrentRun().gConfirmPopupRoot.get(), nullptr);
}

uint8_t RunMessageBox(std::function<MessageTextRecord()> texts, MessageBoxType type) {
  MessageBoxLevel level{std::move(texts), ButtonsOf(type)};
  const ScopedValue open(gDialogOpen, true);
  gOpenMessageBoxes.push_back(&level);
  Show(level);
  RunPopupLoop();
  gOpenMessageBoxes.pop_back();

  if (!gOpenMessageBoxes.empty()) {
    Show(*gOpenMessageBoxes.back());
  } else {
    BuildPopupFor(MessageBoxType::OkCancel);
    ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
  }
  return level.answer;
}

// The strings that the wrappers put their texts in: added once, then overwritten.
StringId gScratchTitle = kNewString;
StringId gScratchMessage = kNewString;
StringId gScratchTitledMessage = kNewString;

StringId WriteScratch(StringId& token, std::u16string_view text) {
  token = SetStringAllLanguages(gOwnHiiHandle, token, text);
  return token;
}

Status Answer(uint8_t answer, uint8_t* choice) {
  if (choice) *choice = answer;
  return Status::Success;
}

}  // namespace

uint8_t ShowMessageBox(const MessageTextRecord& record, MessageBoxType type) {
  return RunMessageBox([record] { return record; }, type);
}

Status ShowMessageBoxText(std::u16string_view title, std::u16string_view message, MessageBoxType type,
                          uint8_t* choice) {
  const auto texts = [title = std::u16string(title), message = std::u16string(message)] {
    return MessageTextRecord{WriteScratch(gScratchTitle, title), WriteScratch(gScratchMessage, message)};
  };
  return Answer(RunMessageBox(texts, type), choice);
}

Status ShowMessageBoxTokenTitle(StringId title, std::u16string_view message, MessageBoxType type,
                                uint8_t* choice) {
  const auto texts = [title, message = std::u16string(message)] {
    return MessageTextRecord{title, WriteScratch(gScratchTitledMessage, message)};
  };
  return Answer(RunMessageBox(texts, type), choice);
}

Status ShowMessageBoxTokens(StringId title, StringId message, MessageBoxType type, uint8_t* choice) {
  return Answer(ShowMessageBox({title, message}, type), choice);
}

Status PostServicesMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type,
                              uint8_t* choice) {
  return ShowMessageBoxText(title ? title : u"", message ? message : u"", type, choice);
}

void AnswerMessageBox(uint8_t button) {
  if (gOpenMessageBoxes.empty())
    return ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus);
  gOpenMessageBoxes.back()->answer = button == kFirstButton ? kFirstButton : kSecondButton;
  GetGuiApplication().QuitModalLoop();
}

void EndDialog(bool cancelled) {
  if (cancelled) gOptionChosen = false;
  GetGuiApplication().QuitModalLoop();
}

}  // namespace foyer
