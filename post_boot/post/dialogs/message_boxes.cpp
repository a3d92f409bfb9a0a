#include "post_boot/post/dialogs/message_boxes.h"

#include <algorithm>
#include <span>

#include "engine/strings/hii_strings.h"
#include "engine/text_ui/modal_loop.h"
#include "engine/text_ui/popups/message_box.h"
#include "platform/base/text.h"
#include "platform/uefi/services.h"
#include "post_boot/post/dialogs/dialog_backdrop.h"

namespace foyer {
namespace {

constexpr size_t kMaxCustomLabels = 4;

// The first label that cannot be fetched ends the row.
std::vector<std::u16string> FetchLabels(std::span<const StringId> ids) {
  std::vector<std::u16string> labels;
  for (const StringId id : ids) {
    auto label = HiiGetString(gOwnHiiHandle, id);
    if (!label) break;
    labels.push_back(std::move(*label));
  }
  return labels;
}

}  // namespace

Status PostMessageBoxText(const char16_t* title, const char16_t* message, MessageBoxType type,
                          uint8_t* button) {
  const DialogBackdrop backdrop(DialogBackdrop::Restore::Always);
  const uint8_t answer =
      ConfirmMessageBox({.title = ViewOf(title), .message = ViewOf(message), .type = type});
  if (button) *button = answer;
  return Status::Success;
}

Status PostDisplayMessageBoxText(const char16_t* title, const char16_t* message, const char16_t* legend,
                                 MessageBoxStyle style, MessageBoxType type, const StringId* labels,
                                 uint16_t label_count, const PostKey* end_keys, uint16_t end_key_count,
                                 uint8_t* button, PostKey* ending_key) {
  if (!gST->con_in) return Status::NotReady;
  const bool custom = ButtonsOf(type) == MessageBoxType::Custom;
  if (!title || !message || (!labels && (custom || label_count != 0)) || (!end_keys && end_key_count != 0) ||
      (custom && label_count == 0)) {
    return Status::InvalidParameter;
  }
  if (custom && label_count > kMaxCustomLabels) return Status::Unsupported;

  const DialogBackdrop backdrop;
  Flags<MessageBoxStyle> colors = style;
  if (colors.Has(MessageBoxStyle::ClearScreen)) ClearScreen();
  colors.Clear(MessageBoxStyle::ClearScreen);
  ModalLoop loop;
  MessageBox box({title, message, ViewOf(legend), type, MessageBoxStyle{colors.bits()},
                  FetchLabels({labels, label_count})});

  for (bool done = false; !done;) {
    const KeyRecord key = loop.NextKey(box);
    box.HandleKey(key);
    const bool is_end_key = std::any_of(end_keys, end_keys + end_key_count,
                                        [&key](const PostKey& wanted) { return KeyMatches(key, wanted); });
    if (is_end_key && ending_key) *ending_key = ToPostKey(key);
    if (box.chosen_button() && button) *button = *box.chosen_button();
    done = is_end_key || box.chosen_button() || (end_key_count == 0 && !box.has_buttons());
  }
  return Status::Success;
}

}  // namespace foyer
