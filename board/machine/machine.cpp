#include "board/machine/machine.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

using namespace foyer;

constexpr uint32_t kBrandStringLeaves[] = {0x80000002, 0x80000003, 0x80000004};
constexpr uint64_t kPagesPerMegabyte = 1024 * 1024 / efi::kPageSize;
// The firmware keeps a little memory off the map; no module is smaller than this.
constexpr uint64_t kModuleMegabytes = 64;
// Allocating the buffer for the map can itself add entries.
constexpr size_t kSpareDescriptors = 8;

bool IsMemory(efi::MemoryType type) {
  return type != efi::MemoryType::Reserved && type != efi::MemoryType::MemoryMappedIo &&
         type != efi::MemoryType::MemoryMappedIoPortSpace;
}

}  // namespace

std::string ProcessorName() {
  ByteWriter brand;
  for (const uint32_t leaf : kBrandStringLeaves) brand.Write(hw::Cpuid(leaf));
  std::string name = ByteReader(brand.U8(0).span()).AsciiZ();
  name.erase(name.find_last_not_of(' ') + 1);
  return name.erase(0, name.find_first_not_of(' '));
}

uint64_t InstalledMemoryMegabytes() {
  size_t size = 0, key = 0, descriptor_size = 0;
  uint32_t version = 0;
  gBS->GetMemoryMap(&size, nullptr, &key, &descriptor_size, &version);
  Bytes map(size += kSpareDescriptors * descriptor_size);
  auto* descriptors = reinterpret_cast<efi::MemoryDescriptor*>(map.data());
  if (IsError(gBS->GetMemoryMap(&size, descriptors, &key, &descriptor_size, &version))) return 0;

  uint64_t pages = 0;
  for (size_t offset = 0; offset < size; offset += descriptor_size)
    if (const auto entry = ByteReader(map).Seek(offset).Read<efi::MemoryDescriptor>(); IsMemory(entry.type))
      pages += entry.page_count;
  return AlignUp(pages / kPagesPerMegabyte, kModuleMegabytes);
}

}  // namespace board
