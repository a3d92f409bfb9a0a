#include "post_boot/boot/load_option.h"

namespace foyer {

std::optional<efi::BbsDeviceType> LoadOptionRecord::BbsType() const { return GetBbsType(device_path); }

std::optional<LoadOptionRecord> ParseLoadOption(ByteReader in) {
  LoadOptionRecord option;
  option.attributes = in.Read<Flags<LoadOptionAttribute>>();
  const uint16_t list_size = in.U16();
  option.name = in.Utf16Z();
  const ByteSpan list = in.Bytes(list_size);
  auto path = DevicePath::Validate(list);
  if (!in.ok() || !path) return std::nullopt;

  option.further_paths = ToBytes(list.subspan(path->bytes().size()));
  option.device_path = std::move(*path);
  option.optional_data = ToBytes(in.Rest());
  return option;
}

std::optional<efi::BbsDeviceType> GetBbsType(const DevicePath& path) {
  // The high bit of a node's type is no part of it.
  constexpr uint16_t kKindMask = 0xFF7F;
  const auto nodes = path.nodes();
  if (nodes.empty() || (ToUnderlying(nodes[0].kind) & kKindMask) != ToUnderlying(efi::DevicePathKind::Bbs))
    return std::nullopt;
  return ByteReader(nodes[0].data).Read<efi::BbsDeviceType>();
}

}  // namespace foyer
