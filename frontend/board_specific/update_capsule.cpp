#include "frontend/board_specific/update_capsule.h"

#include <cstring>

#include "platform/base/byte_reader.h"
#include "platform/protocols/bios_flash.h"
#include "platform/uefi/variable.h"

namespace foyer {
namespace {

constexpr uint16_t kCapsuleHob = 0x000B;
constexpr uint16_t kEndOfHobList = 0xFFFF;
struct HobHeader {
  uint16_t type;
  uint16_t length;
  uint32_t reserved;
};
// The list lies in memory that the firmware built; a walk this long has gone astray.
constexpr size_t kMostHobs = 65536;

struct CapsuleHeader {
  Guid guid;
  uint32_t header_size;
  uint32_t flags;
  uint32_t image_size;
};
constexpr size_t kImageSizeOffset = 24;

Guid CapsuleGuid() {
  if (const auto guid = ReadVariableAs<Guid>(kUpdateCapsuleGuidVariable)) return *guid;
  return kDefaultUpdateCapsuleGuid;
}

std::optional<ByteSpan> ImageOf(ByteSpan data, const Guid& capsule) {
  ByteReader in(data);
  if (in.Read<Guid>() == capsule) {
    const uint32_t header_size = in.U32();
    if (!in.ok() || header_size < sizeof(CapsuleHeader) || header_size > data.size()) return std::nullopt;
    data = data.subspan(header_size);
  }
  ByteReader image(data);
  const auto guid = image.Read<Guid>();
  const uint32_t image_size = image.Seek(kImageSizeOffset).U32();
  if (data.empty() || !image.ok() || image_size > data.size() || guid != FirmwareCapsuleHeader::kGuid)
    return std::nullopt;
  return data;
}

}  // namespace

std::optional<ByteSpan> FindFwUpdateCapsuleIn(const void* hob_list) {
  const Guid capsule = CapsuleGuid();
  const auto* at = static_cast<const uint8_t*>(hob_list);
  for (size_t count = 0; at && count < kMostHobs; ++count) {
    HobHeader header;
    std::memcpy(&header, at, sizeof(header));
    if (header.type == kEndOfHobList || header.length < sizeof(header)) return std::nullopt;
    if (header.type == kCapsuleHob && header.length >= sizeof(header) + 2 * sizeof(uint64_t)) {
      ByteReader fields(ByteSpan(at, header.length));
      const uint64_t base = fields.Skip(sizeof(header)).U64();
      const uint64_t length = fields.U64();
      if (base && length) {
        const ByteSpan data(reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(base)), length);
        if (const auto image = ImageOf(data, capsule)) return image;
      }
    }
    at += header.length;
  }
  return std::nullopt;
}

}  // namespace foyer
