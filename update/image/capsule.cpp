#include "update/image/capsule.h"

#include "platform/base/byte_reader.h"
#include "platform/protocols/bios_flash.h"

namespace foyer {
namespace {

std::optional<FirmwareCapsuleHeader> ReadHeader(ByteReader in) {
  const auto header = in.Read<FirmwareCapsuleHeader>();
  if (Guid(header.guid) != FirmwareCapsuleHeader::kGuid) return std::nullopt;
  return header;
}

}  // namespace

std::optional<ByteSpan> DeclaredBytes(ByteSpan buffer) {
  const auto header = ReadHeader(buffer);
  const size_t size = header ? header->capsule_size : buffer.size();
  if (size < sizeof(FirmwareCapsuleHeader) || size > buffer.size()) return std::nullopt;
  return buffer.first(size);
}

ByteSpan SkipCapsuleHeader(ByteSpan buffer) {
  const auto header = ReadHeader(buffer);
  if (!header || header->capsule_size != buffer.size()) return buffer;
  return ByteReader(buffer).Seek(header->image_offset).Rest();
}

}  // namespace foyer
