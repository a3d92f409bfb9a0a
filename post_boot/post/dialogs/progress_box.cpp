#include "post_boot/post/dialogs/progress_box.h"

#include <algorithm>
#include <list>

#include "engine/text_ui/console_output.h"
#include "engine/text_ui/popups/message_box.h"
#include "platform/base/text.h"

namespace foyer {
namespace {

// A caller's handle is the address of one of these, and is never trusted to be.
std::list<MessageBox> gProgressBoxes;

void Open(const MessageBoxContent& content, void*& handle) {
  MatchConsoleToScreen();
  MessageBox& box = gProgressBoxes.emplace_back(content);
  handle = &box;
  box.Draw();
}

void Update(MessageBox& box, const char16_t* message, size_t percent, PostKey* key) {
  box.SetPercent(percent);
  if (message) box.SetMessage(message);
  box.Draw();
  if (const auto pressed = TakeWaitingKey(); pressed && key) *key = ToPostKey(*pressed);
}

}  // namespace

Status PostProgressMessageBoxText(ProgressBoxAction action, const char16_t* title, const char16_t* message,
                                  const char16_t* legend, size_t percent, void** box, PostKey* key) {
  if (action < ProgressBoxAction::Open || action > ProgressBoxAction::Close) return Status::Success;
  if (!box) return Status::Unsupported;
  if (action == ProgressBoxAction::Open) {
    Open({ViewOf(title), ViewOf(message), ViewOf(legend), MessageBoxType::Progress}, *box);
    return Status::Success;
  }
  const auto found =
      std::ranges::find_if(gProgressBoxes, [box](const MessageBox& open) { return &open == *box; });
  if (found == gProgressBoxes.end()) return Status::Unsupported;
  if (action == ProgressBoxAction::Update) {
    Update(*found, message, percent, key);
  } else {
    gProgressBoxes.erase(found);
  }
  return Status::Success;
}

}  // namespace foyer
