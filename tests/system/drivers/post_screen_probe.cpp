// Prints a POST message as early as it can. When POST starts to wait, reports the boot graphics table as an
// operating system would find it.
#include <algorithm>
#include <numeric>

#include "platform/base/byte_reader.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/acpi_table.h"
#include "platform/uefi/system_table.h"
#include "post_boot/post/post_flow.h"

namespace {

using namespace foyer;

constexpr size_t kRsdpSize = 36;
constexpr size_t kXsdtAddressOffset = 24;

ByteSpan MemoryAt(uint64_t address, size_t size) { return {reinterpret_cast<const uint8_t*>(address), size}; }

ByteSpan TableAt(uint64_t address) {
  return MemoryAt(address, reinterpret_cast<const efi::AcpiTableHeader*>(address)->length);
}

void ReportBootLogo() {
  const auto rsdp = reinterpret_cast<uint64_t>(FindConfigurationTable(efi::kAcpi20TableGuid));
  ByteReader xsdt(TableAt(ByteReader(MemoryAt(rsdp, kRsdpSize)).Skip(kXsdtAddressOffset).U64()));
  for (xsdt.Skip(sizeof(efi::AcpiTableHeader)); !xsdt.empty();) {
    const ByteSpan table = TableAt(xsdt.U64());
    if (!std::equal(table.begin(), table.begin() + 4, "BGRT")) continue;
    const auto logo = ByteReader(table).Read<efi::BootGraphicsResourceTable>();
    const uint32_t size = ByteReader(MemoryAt(logo.image_address, 6)).Skip(2).U32();
    return Log("Probe: BGRT sums to %d, picture at %d,%d is %d bytes at %d",
               std::accumulate(table.begin(), table.end(), 0) % 256, logo.image_x, logo.image_y, size,
               logo.image_address);
  }
  Log("Probe: no BGRT");
}

Event gServicesWatch;
Event gWaitWatch;

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  gServicesWatch = *Event::OnProtocol(PostServicesProtocol::kGuid, [] {
    if (auto* post = LocateProtocol<PostServicesProtocol>()) post->PostDisplayMessage(u"Memory test passed");
  });
  gServicesWatch.Signal();
  gWaitWatch = *Event::OnProtocol(kWaitBeginsGuid, ReportBootLogo);
  return Status::Success;
}
