#include "engine/message_box.h"

#include "platform/protocols/post_services.h"
#include "platform/uefi/protocol.h"

namespace foyer {

Status ShowNotice(const std::u16string& title, const std::u16string& text) {
  const auto* services = LocateProtocol<PostServicesProtocol>();
  if (!services) return Status::NotFound;
  uint8_t button = 0;
  return services->PostDisplayMessageBox(title.c_str(), text.c_str(), MessageBoxType::Ok, &button);
}

}  // namespace foyer
