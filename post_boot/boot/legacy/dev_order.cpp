#include "post_boot/boot/legacy/dev_order.h"

namespace foyer {

std::optional<LegacyDevOrderGroup> ParseLegacyGroup(ByteSpan image, size_t offset) {
  ByteReader in(image);
  const uint32_t type = in.Seek(offset).U32();
  const uint16_t length = in.U16();  // It counts itself.
  if (length < sizeof(length) || length % sizeof(uint16_t) != 0) return std::nullopt;
  const ByteSpan slots = in.Bytes(length - sizeof(length));
  if (!in.ok()) return std::nullopt;
  return LegacyDevOrderGroup{offset, type, ParseOrder(slots)};
}

std::optional<std::vector<LegacyDevOrderGroup>> ParseLegacyDevOrder(ByteSpan image) {
  std::vector<LegacyDevOrderGroup> groups;
  for (size_t offset = 0; offset < image.size(); offset += groups.back().size()) {
    auto group = ParseLegacyGroup(image, offset);
    if (!group) return std::nullopt;
    groups.push_back(std::move(*group));
  }
  return groups;
}

std::optional<LegacyDevOrderGroup> FindLegacyGroup(ByteSpan image, const LoadOptionRecord& option) {
  if (option.legacy_devices.empty()) return std::nullopt;
  return ParseLegacyGroup(image, option.legacy_group_offset);
}

void WriteLegacyGroup(ByteWriter& out, const LegacyDevOrderGroup& group) {
  const auto length = static_cast<uint16_t>(group.size() - sizeof(group.type));
  out.U32(group.type).U16(length).Bytes(BytesOfElements(group.slots));
}

}  // namespace foyer
