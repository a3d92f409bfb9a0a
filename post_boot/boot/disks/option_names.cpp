#include "post_boot/boot/disks/option_names.h"

#include "engine/strings/hii_strings.h"
#include "platform/base/format.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/simple_file_system.h"
#include "post_boot/boot/disks/disk.h"
#include "post_boot/boot/disks/sata_ports.h"
#include "post_boot/boot/disks/short_form_paths.h"
#include "post_boot/boot/option_tables.h"
#include "strings/boot.h"

namespace foyer {

void DecorateBootOptionNames() {
  for (LoadOptionRecord& option : gBootOptions) {
    if (auto name = DecorateHardDriveOptionName(option.device_path, option.name))
      option.name = std::move(*name);
  }
}

std::optional<std::u16string> DecorateHardDriveOptionName(const DevicePath& path, std::u16string_view name) {
  const auto full_path = ExpandHardDriveDevicePath(path);
  if (!full_path) return std::nullopt;
  if (!full_path->Locate(efi::SimpleFileSystemProtocol::kGuid))
    return Format(OwnText(str::kDriveNotPresent), name);

  const auto partition = full_path->Locate(efi::BlockIoProtocol::kGuid);
  if (!partition) return std::nullopt;
  const efi::Handle disk = GetWholeDiskHandle(partition->handle);
  if (disk == partition->handle) return std::nullopt;

  const std::u16string model = GetDiskModelText(disk);
  switch (const uint16_t label = GetSataPortLabelIndex(disk)) {
    case kNoConnector:
      return model.empty() ? std::u16string(name) : Format(u"%s (%s)", name, model);
    case kM2Slot:
      return Format(u"%s (M.2: %s)", name, model);
    default:
      return Format(u"%s (SATA6G_%d: %s)", name, label + 1, model);
  }
}

}  // namespace foyer
