// Writes the firmware's diagnostics, errors and boot progress to the emulator's debug port.
#include <array>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/status_code_router.h"

namespace board {
namespace {

using namespace foyer;

constexpr uint16_t kDebugPort = 0x402;
constexpr uint32_t kCodeKindMask = 0xFF;
constexpr uint32_t kSubclassMask = 0xFFFF0000;
constexpr uint32_t kDxeDriverSubclass = 0x03050000;
constexpr size_t kCodeLineLength = 32;

Event gExitBootServices;

void Write(std::string_view text) {
  for (const char c : text) hw::Out8(kDebugPort, c);
}

void WriteCode(std::string_view kind, uint32_t value) {
  std::array<char, kCodeLineLength> line;
  Write({line.data(), FormatInto(line, "%a %08X\n", {kind, value})});
}

void WriteText(const efi::StatusCodeData* data) {
  if (!data || data->type != efi::StatusCodeString::kGuid) return;
  const auto* string = reinterpret_cast<const efi::StatusCodeString*>(data);
  if (string->encoding == efi::StatusCodeString::Encoding::Ascii) Write(ViewOf(string->text));
}

// Runs at any task priority, so it may not allocate.
Status OnStatusCode(efi::StatusCodeType type, uint32_t value, uint32_t, const Guid*,
                    const efi::StatusCodeData* data) {
  const auto kind = static_cast<efi::StatusCodeType>(ToUnderlying(type) & kCodeKindMask);
  // The buses report every step and every empty port, which would bury the rest.
  if ((value & kSubclassMask) == kDxeDriverSubclass) {
    if (kind == efi::StatusCodeType::Progress) WriteCode("Progress", value);
    if (kind == efi::StatusCodeType::Error) WriteCode("Error", value);
  }
  WriteText(data);
  return Status::Success;
}

Status StartListening() {
  auto* router = LocateProtocol<efi::StatusCodeRouterProtocol>();
  if (!router) return Status::NotFound;

  // The router outlives boot services, and this driver's memory does not.
  auto exit = Event::OnGroup(efi::kExitBootServicesGroup, [router] { router->Unregister(OnStatusCode); });
  if (!exit) return exit.status();
  if (const Status status = router->Register(OnStatusCode, efi::Tpl::HighLevel); IsError(status))
    return status;
  gExitBootServices = *std::move(exit);
  Log("Status codes: listening");
  return Status::Success;
}

}  // namespace
}  // namespace board

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return board::StartListening(); }
