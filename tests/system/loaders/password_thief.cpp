// Ends boot services as an operating system does, tries to read and to delete the setup passwords, and halts.
#include <array>

#include "platform/base/format.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/services.h"

namespace {

using namespace foyer;

constexpr uint16_t kDebugPort = 0x402;

Status ExitBootServices() {
  static std::array<efi::MemoryDescriptor, 1024> map;
  size_t size = sizeof(map);
  size_t key = 0;
  size_t descriptor_size = 0;
  uint32_t version = 0;
  gBS->GetMemoryMap(&size, map.data(), &key, &descriptor_size, &version);
  return gBS->ExitBootServices(gImageHandle, key);
}

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  // A notification may change the memory map under the first attempt.
  if (IsError(ExitBootServices()) && IsError(ExitBootServices())) return Status::Aborted;

  const auto& [name, guid] = kPasswordVariable;
  std::array<uint8_t, kPasswordVariableSize> data{};
  size_t size = data.size();
  const Status read = gRT->GetVariable(name, &guid, nullptr, &size, data.data());
  const Status deleted = gRT->SetVariable(name, &guid, 0, 0, nullptr);

  std::array<char, 80> line{};
  const size_t length =
      FormatInto(line, "Thief: read %a, delete %a\n",
                 {IsError(read) ? "refused" : "allowed", IsError(deleted) ? "refused" : "allowed"});
  for (const char c : std::span(line).first(length)) hw::Out8(kDebugPort, c);
  hw::Halt();
}
