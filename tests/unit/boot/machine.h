// Options, disks, loaders and a legacy BIOS for the boot tests.
#pragma once

#include <deque>
#include <map>

#include "engine/values/setup_variables.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/uefi/hard_drive_node.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "post_boot/boot/option_tables.h"
#include "tests/support/boot/boot_test.h"
#include "tests/support/firmware/handles.h"

namespace fake {

using Kind = efi::DevicePathKind;
using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr uint32_t kInactive = 0, kActive = 1, kHidden = 8;
inline constexpr uint16_t kOff = 0xFFFF;

inline Bytes OptionBytes(std::u16string_view name, ByteSpan paths, uint32_t attributes = kActive,
                         ByteSpan data = {}) {
  ByteWriter out;
  return out.U32(attributes)
      .U16(static_cast<uint16_t>(paths.size()))
      .Utf16Z(name)
      .Bytes(paths)
      .Bytes(data)
      .Take();
}

inline DevicePath PartitionPath(uint8_t signature) {
  return DevicePath().With(
      Kind::HardDrive,
      BytesOf(efi::HardDriveNode{1, 2048, 4096, {signature}, 2, efi::PartitionSignatureType::Guid}));
}

inline efi::Handle AddBlockDevice(const DevicePath& path, bool partition, uint64_t blocks = 4097) {
  struct Device {
    efi::BlockIoMedia media;
    efi::BlockIoProtocol io;
  };
  static std::deque<Device> devices;
  Device& device = devices.emplace_back();
  device.media = {
      .present = true, .logical_partition = partition, .block_size = 512, .last_block = blocks - 1};
  device.io.media = &device.media;
  device.io.ReadBlocks = [](efi::BlockIoProtocol*, uint32_t, uint64_t, size_t, void*) {
    return Status::Success;
  };
  efi::Handle handle = AddDevice(path);
  InstallProtocol(handle, device.io);
  return handle;
}

class Machine : public BootTest {
 protected:
  struct Loader {
    DevicePath path;
    Status load_status = Status::Success;
    std::function<Status()> run = [] { return Status::Success; };
    efi::LoadedImageProtocol image{};
  };

  Machine() {
    gBS->LoadImage = [](bool, efi::Handle, const efi::DevicePathProtocol* path, const void*, size_t,
                        efi::Handle* image) {
      for (Loader& loader : loaders) {
        if (loader.path != DevicePath::From(path)) continue;
        InstallProtocol(*image, loader.image);
        loaded[*image] = &loader;
        return loader.load_status;
      }
      return Status::NotFound;
    };
    gBS->UnloadImage = [](efi::Handle image) { return loaded.erase(image), Status::Success; };
    gBS->StartImage = [](efi::Handle image, size_t*, char16_t**) {
      started.push_back(ReadVariableAs<uint16_t>(kBootCurrentVariable).value_or(kOff));
      return loaded.extract(image).mapped()->run();
    };
  }

  static Loader& AddLoader(const DevicePath& path) { return loaders.emplace_back(Loader{path}); }

  static void StoreGlobal(const std::u16string& name, ByteSpan data) {
    Store({name.c_str(), efi::kGlobalVariableGuid}, data);
  }
  static void AddOption(uint16_t number, std::u16string_view name, const DevicePath& path,
                        uint32_t attributes = kActive) {
    StoreGlobal(Format(u"Boot%04X", number), OptionBytes(name, path.bytes(), attributes));
  }
  // An option named "Option n" whose loader exists.
  static void AddOption(uint16_t number, uint32_t attributes = kActive) {
    const DevicePath path = DevicePath().WithFile(Format(u"%d.efi", number));
    AddOption(number, Format(u"Option %d", number), path, attributes);
    AddLoader(path);
  }

  // Stores the order, and brings the tables and working values to where setup finds them.
  static void Enumerate(const OptionOrder& order) {
    WriteStoredOrder(kBootOrderVariable, order);
    ASSERT_EQ(EnumerateLoadOptions(), Status::Success);
    LoadVariableCache();
  }

  static inline std::deque<Loader> loaders;
  static inline std::map<efi::Handle, Loader*> loaded;
  // `BootCurrent` at each start.
  static inline OptionOrder started;
};

}  // namespace fake
