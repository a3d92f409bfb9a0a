// One Boot#### or Driver#### variable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/byte_reader.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocols/legacy_bios.h"

namespace foyer {

enum class LoadOptionAttribute : uint32_t { Active = 0x1, Hidden = 0x8 };

// One device of a legacy group.
struct LegacyDeviceEntry {
  uint16_t bbs_index = 0;
  std::u16string name;
};

struct LoadOptionRecord {
  bool active() const { return attributes.Has(LoadOptionAttribute::Active); }
  bool hidden() const { return attributes.Has(LoadOptionAttribute::Hidden); }
  // A legacy option stands for a group of devices that the compatibility support module boots.
  bool IsLegacy() const { return BbsType().has_value(); }
  std::optional<efi::BbsDeviceType> BbsType() const;

  uint16_t number = 0;
  std::u16string variable_name;  // As the store spells it.
  Flags<LoadOptionAttribute> attributes;
  std::u16string name;
  DevicePath device_path;  // The first of the option's file-path list.
  Bytes further_paths;     // The rest of that list, unchecked.
  Bytes optional_data;

  // Where its group lies in `LegacyDevOrder`. It has no group while it has no devices.
  size_t legacy_group_offset = 0;
  std::vector<LegacyDeviceEntry> legacy_devices;
};

// Everything but the number and the variable's name; none when the bytes are malformed.
std::optional<LoadOptionRecord> ParseLoadOption(ByteReader in);

// The device type of a path that begins with a BBS node; none for any other path.
std::optional<efi::BbsDeviceType> GetBbsType(const DevicePath& path);

}  // namespace foyer
