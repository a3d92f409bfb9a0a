// An operating system can write load options, so their paths reach everything that looks into a node.
#include "platform/base/panic.h"
#include "platform/uefi/device_path_text.h"
#include "post_boot/boot/disks/disk.h"
#include "post_boot/boot/disks/option_names.h"
#include "post_boot/boot/disks/short_form_paths.h"
#include "post_boot/boot/load_option.h"
#include "tests/support/firmware/firmware.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace foyer;
  fake::PowerOn();
  const auto option = ParseLoadOption(ByteSpan(data, size));
  if (!option) return 0;
  // Further paths that do not validate become an empty path, so the calls below must also cope
  // with one.
  for (const DevicePath& path :
       {option->device_path, DevicePath::Validate(option->further_paths).value_or(DevicePath())}) {
    // Splits off the first node and joins it again: a path of three nodes is cut into one and two.
    // An empty path must come back empty.
    Require(path.Slice(0, 1).With(path.Slice(1)) == path, "a path differs from its nodes");
    (void)GetBbsType(path);
    DevicePathToText(path);
    (void)GetOptionSizeSuffix(path);
    (void)DecorateHardDriveOptionName(path, option->name);
    FindRemovableBootFileSystem(path);
  }
  return 0;
}
