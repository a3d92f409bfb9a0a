#include "update/image/boot_capsule.h"

#include "platform/base/byte_reader.h"
#include "platform/protocols/bios_flash.h"
#include "platform/uefi/hob_list.h"

namespace foyer {
namespace {

constexpr size_t kHeaderSizeOffset = 16;

std::optional<ByteSpan> Unwrap(ByteSpan block, const Guid& platform_capsule) {
  ByteReader in(block);
  if (in.Read<Guid>() == platform_capsule) {
    const uint32_t header_size = in.Seek(kHeaderSizeOffset).U32();
    if (!in.ok() || header_size > block.size()) return std::nullopt;
    block = block.subspan(header_size);
  }
  const auto header = ByteReader(block).Read<FirmwareCapsuleHeader>();
  if (block.size() < sizeof(header) || Guid(header.guid) != FirmwareCapsuleHeader::kGuid ||
      header.capsule_size > block.size())
    return std::nullopt;
  return block;
}

}  // namespace

std::optional<ByteSpan> FindFwUpdateCapsule(std::span<const ByteSpan> blocks, const Guid& platform_capsule) {
  for (const ByteSpan block : blocks)
    if (auto capsule = Unwrap(block, platform_capsule)) return capsule;
  return std::nullopt;
}

std::optional<ByteSpan> FindFwUpdateCapsule() {
  const Guid platform_capsule =
      ReadVariableAs<Guid>(kUpdateCapsuleGuidVariable).value_or(kDefaultUpdateCapsuleGuid);
  return FindFwUpdateCapsule(FindCapsuleBlocks(), platform_capsule);
}

}  // namespace foyer
