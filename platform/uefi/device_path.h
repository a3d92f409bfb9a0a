// Device paths that are known to be well formed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/device_path.h"

namespace foyer {

// One node of a path, which it borrows from.
struct DevicePathNode {
  efi::DevicePathKind kind;
  ByteSpan data;  // What follows the node's header.

  efi::DevicePathType type() const { return static_cast<efi::DevicePathType>(ToUnderlying(kind) & 0xFF); }
  bool operator==(const DevicePathNode& other) const {
    return kind == other.kind && SameBytes(data, other.data);
  }
};

class DevicePath {
 public:
  // The path of no nodes.
  DevicePath();

  // The path at the start of `bytes`; none unless every node fits and an end node follows them.
  static std::optional<DevicePath> Validate(ByteSpan bytes);
  // A copy of a path that the firmware holds; none for null or a malformed one.
  static std::optional<DevicePath> From(const efi::DevicePathProtocol* path);
  static std::optional<DevicePath> OfHandle(efi::Handle handle);

  const efi::DevicePathProtocol* get() const {
    return reinterpret_cast<const efi::DevicePathProtocol*>(bytes_.data());
  }
  // With the end node.
  ByteSpan bytes() const { return bytes_; }
  bool empty() const { return bytes_.size() == sizeof(efi::DevicePathProtocol); }

  // Without the end node.
  std::vector<DevicePathNode> nodes() const;
  std::optional<DevicePathNode> Find(efi::DevicePathKind kind) const;
  bool StartsWith(const DevicePath& prefix) const;
  bool operator==(const DevicePath&) const = default;

  // This path and one more node; data that no node can hold is cut.
  DevicePath With(efi::DevicePathKind kind, ByteSpan data) const;
  DevicePath With(const DevicePath& tail) const;
  DevicePath WithFile(std::u16string_view file_path) const;
  DevicePath WithFirmwareFile(const Guid& file) const;
  // The nodes from `first` on, `count` at most.
  DevicePath Slice(size_t first, size_t count = SIZE_MAX) const;

  // The handle with the protocol whose path is the longest start of this one, and what is left of this one.
  struct Match;
  std::optional<Match> Locate(const Guid& protocol) const;

  // As the platform's Device Path To Text protocol writes it; empty without that protocol.
  std::u16string ToText() const;

 private:
  explicit DevicePath(Bytes bytes) : bytes_(std::move(bytes)) {}
  ByteSpan body() const { return bytes().first(bytes_.size() - sizeof(efi::DevicePathProtocol)); }

  Bytes bytes_;
};

struct DevicePath::Match {
  efi::Handle handle;
  DevicePath remaining;
};

}  // namespace foyer
