// The roads by which a loader is started. Each returns when the loader returns or cannot be started.
#pragma once

#include <span>
#include <string_view>

#include "platform/uefi/boot_names.h"
#include "platform/uefi/result.h"
#include "post_boot/boot/load_option.h"

namespace foyer {

// The firmware file of the built-in shell.
inline constexpr Guid kShellFileGuid = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// Signalled just before a loader starts, and after it has returned.
inline constexpr Guid kBeforeLoaderGuid = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
inline constexpr Guid kAfterLoaderGuid = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;

// `order` is this option's number and those that follow it in the boot run; the legacy BIOS needs to know
// them.
Status BootLoadOption(uint16_t number, std::span<const uint16_t> order = {});

// Launches an option with `BootCurrent` naming it. It takes a copy, since a loader may come back into setup
// and change the tables.
Status LaunchAsBootCurrent(LoadOptionRecord option);

// These try every volume until a launch succeeds; Unsupported when there is no volume.
Status BootFirmwareVolumeFile(const Guid& file);
Status BootFilePathOnAnyVolume(std::u16string_view file_path);

// Whether a failure is reported through the status-code protocol.
enum class ReportErrors : bool { No, Yes };

// `load_options` must live until the call returns.
Status LaunchBootOption(const DevicePath& path, ByteSpan load_options, ReportErrors report);

// Loads an image without starting it.
Result<efi::Handle> LoadBootImage(const DevicePath& path);

}  // namespace foyer
