#include "platform/uefi/device_path.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/text.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

using efi::DevicePathKind;

constexpr size_t kHeaderSize = sizeof(efi::DevicePathProtocol);
constexpr size_t kMaxNodeData = UINT16_MAX - kHeaderSize;
// A path in firmware memory has no stated size; one that runs on past this is taken to be damaged.
constexpr size_t kMaxPathSize = UINT16_MAX;

DevicePathNode ReadNode(ByteReader& in) {
  const auto header = in.Read<efi::DevicePathProtocol>();
  if (header.length < kHeaderSize) in.Fail();
  return {header.kind, in.Bytes(header.length - kHeaderSize)};
}

ByteWriter& WriteNode(ByteWriter& out, DevicePathKind kind, ByteSpan data) {
  return out.Write(kind).U16(static_cast<uint16_t>(kHeaderSize + data.size())).Bytes(data);
}

Bytes Finish(ByteWriter& out) { return WriteNode(out, DevicePathKind::End, {}).Take(); }

}  // namespace

DevicePath::DevicePath() {
  ByteWriter out;
  bytes_ = Finish(out);
}

std::optional<DevicePath> DevicePath::Validate(ByteSpan bytes) {
  for (ByteReader in(bytes);;) {
    const DevicePathNode node = ReadNode(in);
    if (!in.ok()) return std::nullopt;
    if (node.kind != DevicePathKind::End) continue;
    if (!node.data.empty()) return std::nullopt;
    return DevicePath(ToBytes(bytes.first(in.position())));
  }
}

std::optional<DevicePath> DevicePath::From(const efi::DevicePathProtocol* path) {
  if (!path) return std::nullopt;
  const auto* start = reinterpret_cast<const uint8_t*>(path);
  for (size_t size = 0; size < kMaxPathSize;) {
    const auto header = ByteReader(ByteSpan(start + size, kHeaderSize)).Read<efi::DevicePathProtocol>();
    if (header.length < kHeaderSize) break;
    if (header.kind == DevicePathKind::End) return Validate({start, size + kHeaderSize});
    size += header.length;
  }
  return std::nullopt;
}

std::optional<DevicePath> DevicePath::OfHandle(efi::Handle handle) {
  return From(HandleProtocol<efi::DevicePathProtocol>(handle));
}

std::vector<DevicePathNode> DevicePath::nodes() const {
  std::vector<DevicePathNode> nodes;
  for (ByteReader in(body()); !in.empty();) nodes.push_back(ReadNode(in));
  return nodes;
}

std::optional<DevicePathNode> DevicePath::Find(DevicePathKind kind) const {
  for (const DevicePathNode& node : nodes())
    if (node.kind == kind) return node;
  return std::nullopt;
}

bool DevicePath::StartsWith(const DevicePath& prefix) const {
  const ByteSpan start = prefix.body();
  return start.size() <= body().size() && SameBytes(body().first(start.size()), start);
}

DevicePath DevicePath::With(DevicePathKind kind, ByteSpan data) const {
  ByteWriter out;
  WriteNode(out.Bytes(body()), kind, data.first(std::min(data.size(), kMaxNodeData)));
  return DevicePath(Finish(out));
}

DevicePath DevicePath::With(const DevicePath& tail) const {
  return DevicePath(ByteWriter().Bytes(body()).Bytes(tail.bytes()).Take());
}

DevicePath DevicePath::WithFile(std::u16string_view file_path) const {
  const size_t max_length = kMaxNodeData / sizeof(char16_t) - 1;
  return With(DevicePathKind::FilePath, ByteWriter().Utf16Z(file_path.substr(0, max_length)).span());
}

DevicePath DevicePath::WithFirmwareFile(const Guid& file) const {
  return With(DevicePathKind::FirmwareFile, BytesOf(file));
}

DevicePath DevicePath::Slice(size_t first, size_t count) const {
  ByteWriter out;
  const auto all = nodes();
  for (size_t i = first; i < all.size() && i - first < count; ++i) WriteNode(out, all[i].kind, all[i].data);
  return DevicePath(Finish(out));
}

std::optional<DevicePath::Match> DevicePath::Locate(const Guid& protocol) const {
  const efi::DevicePathProtocol* remaining = get();
  efi::Handle handle = nullptr;
  if (IsError(gBS->LocateDevicePath(&protocol, &remaining, &handle))) return std::nullopt;
  return Match{handle, From(remaining).value_or(DevicePath())};
}

std::u16string DevicePath::ToText() const {
  auto* converter = LocateProtocol<efi::DevicePathToTextProtocol>();
  if (!converter) return {};
  const PoolPtr text(
      converter->ConvertDevicePathToText(get(), /*display_only=*/false, /*allow_shortcuts=*/true));
  return std::u16string(ViewOf(text.get()));
}

}  // namespace foyer
