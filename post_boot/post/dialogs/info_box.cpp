#include "post_boot/post/dialogs/info_box.h"

#include <map>
#include <memory>

#include "engine/text_ui/console_output.h"
#include "engine/text_ui/popups/message_box.h"
#include "platform/base/text.h"

namespace foyer {
namespace {

std::unique_ptr<MessageBox> gInfoBox;
size_t gInfoBoxSerial = 0;
// By the serial number of their box. A timer outlives a box that was replaced, since its caller may hold it.
std::map<size_t, Event> gInfoBoxTimers;

void CloseInfoBoxOnTimer(size_t serial) {
  if (serial == gInfoBoxSerial) gInfoBox.reset();
  gInfoBoxTimers.erase(serial);
}

}  // namespace

Status ShowInfoBox(std::u16string_view title, std::u16string_view message, size_t seconds,
                   efi::Event* timer) {
  const RaisedTpl no_timers(efi::Tpl::Callback);
  const size_t serial = ++gInfoBoxSerial;
  gInfoBox.reset();
  MatchConsoleToScreen();
  gInfoBox = std::make_unique<MessageBox>(MessageBoxContent{.title = title, .message = message});
  gInfoBox->Draw();
  if (seconds == 0) return Status::Success;

  auto closer = Event::After(Seconds(seconds), [serial] { CloseInfoBoxOnTimer(serial); });
  if (!closer) return closer.status();
  if (timer) *timer = closer->get();
  gInfoBoxTimers.emplace(serial, std::move(*closer));
  return Status::Success;
}

Status PostInfoBoxText(const char16_t* title, const char16_t* message, size_t seconds, efi::Event* timer) {
  return ShowInfoBox(ViewOf(title), ViewOf(message), seconds, timer);
}

}  // namespace foyer
