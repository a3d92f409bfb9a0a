// Logs the pages of free memory whenever their count has changed, each second, so that a test can compare
// the firmware's memory before and after it has worked setup.
#include <vector>

#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/services.h"

namespace {

using namespace foyer;

constexpr size_t kSpareDescriptors = 16;

Event gTicker;
uint64_t gReported = 0;

uint64_t FreePages() {
  size_t size = 0, key = 0, descriptor_size = 0;
  uint32_t version = 0;
  gBS->GetMemoryMap(&size, nullptr, &key, &descriptor_size, &version);
  if (descriptor_size < sizeof(efi::MemoryDescriptor)) return 0;
  size += kSpareDescriptors * descriptor_size;
  std::vector<uint8_t> map(size);
  if (IsError(gBS->GetMemoryMap(&size, reinterpret_cast<efi::MemoryDescriptor*>(map.data()), &key,
                                &descriptor_size, &version)))
    return 0;
  uint64_t pages = 0;
  for (size_t at = 0; at + sizeof(efi::MemoryDescriptor) <= size; at += descriptor_size) {
    const auto* descriptor = reinterpret_cast<const efi::MemoryDescriptor*>(map.data() + at);
    if (descriptor->type == efi::MemoryType::Conventional) pages += descriptor->page_count;
  }
  return pages;
}

void Tick() {
  const uint64_t pages = FreePages();
  if (pages == gReported) return;
  gReported = pages;
  Log("Memory: %lu pages free", pages);
}

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  auto ticker = Event::Every(Seconds(1), Tick);
  if (!ticker) return ticker.status();
  gTicker = *std::move(ticker);
  return Status::Success;
}
