// Starts the machine as the platform's early phase would for a flash update or a recovery: the hand-off
// list names the boot mode of the raw file kModeFile (four bytes), and carries the file CAPSULE.BIN of the
// first drive that has one as a capsule. Drives come later than drivers, so the capsule joins the list when
// its drive appears.
#include <cstring>
#include <optional>

#include "platform/uefi/event.h"
#include "platform/uefi/file.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/hob_list.h"
#include "platform/uefi/log.h"
#include "platform/uefi/services.h"

namespace {

using namespace foyer;

constexpr Guid kModeFile = "5B0C2F4E-1A6D-4C57-9E38-7D21A4F0C6B1"_guid;
constexpr char16_t kCapsuleFile[] = u"\\CAPSULE.BIN";
constexpr size_t kMostCapsuleBytes = 16 << 20;

constexpr uint16_t kHandOffType = 0x0001;
constexpr uint16_t kCapsuleType = 0x000B;
constexpr uint16_t kEndType = 0xFFFF;
constexpr size_t kBootModeOffset = 12;
// A list that runs on beyond this is not the platform's.
constexpr size_t kMostListBytes = 1 << 20;

struct [[gnu::packed]] BlockHeader {
  uint16_t type;
  uint16_t length;
  uint32_t reserved;
};

struct [[gnu::packed]] CapsuleBlock {
  BlockHeader header;
  uint64_t base;
  uint64_t length;
};

// The bytes of the list before its end block.
size_t ListLength(const uint8_t* list) {
  size_t length = 0;
  for (;;) {
    BlockHeader header;
    std::memcpy(&header, list + length, sizeof header);
    if (header.type == kEndType || header.length < sizeof header || length + header.length > kMostListBytes)
      return length;
    length += header.length;
  }
}

// The copy of the list that this driver installed, with room for the capsule before its end.
uint8_t* gList = nullptr;
size_t gEnd = 0;
std::optional<Event> gDrives;

void AddCapsule(ByteSpan capsule) {
  const CapsuleBlock block{
      {kCapsuleType, sizeof(CapsuleBlock), 0}, reinterpret_cast<uintptr_t>(capsule.data()), capsule.size()};
  std::memcpy(gList + gEnd, &block, sizeof block);
  const BlockHeader terminator{kEndType, sizeof(BlockHeader), 0};
  std::memcpy(gList + gEnd + sizeof block, &terminator, sizeof terminator);
  Log("Boot mode: a capsule of %d bytes", capsule.size());
}

void LookForCapsule() {
  while (const efi::Handle volume = gDrives->NextArrival()) {
    auto file = File::Open(volume, kCapsuleFile);
    if (!file) continue;
    auto capsule = file->ReadAll(kMostCapsuleBytes);
    if (!capsule || capsule->empty()) continue;
    AddCapsule({capsule->data(), capsule->size()});
    static_cast<void>(capsule->release());  // The capsule stays for whoever reads the list.
    gDrives.reset();
    return;
  }
}

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  auto mode_file = ReadFvRawFile(kModeFile);
  const auto* list = static_cast<const uint8_t*>(FindConfigurationTable(kHobListGuid));
  if (!mode_file || mode_file->size() < sizeof(uint32_t) || !list) {
    Log("Boot mode: nothing to change");
    return Status::Success;
  }
  uint32_t mode = 0;
  std::memcpy(&mode, mode_file->data(), sizeof mode);
  BlockHeader head;
  std::memcpy(&head, list, sizeof head);
  if (head.type != kHandOffType) return Status::NotFound;

  gEnd = ListLength(list);
  gList = static_cast<uint8_t*>(AllocatePool(gEnd + sizeof(CapsuleBlock) + sizeof(BlockHeader)));
  if (!gList) return Status::OutOfResources;
  std::memcpy(gList, list, gEnd);
  std::memcpy(gList + kBootModeOffset, &mode, sizeof mode);
  const BlockHeader terminator{kEndType, sizeof(BlockHeader), 0};
  std::memcpy(gList + gEnd, &terminator, sizeof terminator);
  if (auto drives = Event::OnProtocol(efi::SimpleFileSystemProtocol::kGuid, LookForCapsule))
    gDrives = std::move(*drives);
  Log("Boot mode: %x", mode);
  return gBS->InstallConfigurationTable(&kHobListGuid, gList);
}
