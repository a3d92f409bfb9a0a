// Logs the option that it was started for and its load options, as ASCII, and returns.
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "post_boot/access/setup_password.h"
#include "post_boot/boot/option_variables.h"

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  using namespace foyer;
  const auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image);
  if (const auto user_only = ReadVariableByte(kSystemAccessVariable, 0))
    Log("Loader: SystemAccess %d", *user_only);
  Log("Loader: Boot%04X [%a]", ReadVariableAs<uint16_t>(kBootCurrentVariable).value_or(UINT16_MAX),
      std::string_view(static_cast<const char*>(loaded->load_options), loaded->load_options_size));
  return Status::Success;
}
