// The boot options and passwords are not linked yet: there is nothing to boot, and no password is set.
#include "engine/values/setup_variables.h"
#include "post_boot/access/setup_password.h"
#include "post_boot/boot/launch.h"
#include "post_boot/boot/option_tables.h"

namespace foyer {

Status EnumerateLoadOptions() { return Status::Unsupported; }
Status BootLoadOption(uint16_t, std::span<const uint16_t>) { return Status::Unsupported; }
Status BootFirmwareVolumeFile(const Guid&) { return Status::Unsupported; }
Status BootFilePathOnAnyVolume(std::u16string_view) { return Status::Unsupported; }
Flags<InstalledPassword> GetInstalledPasswords() { return {}; }
Bytes EncodePasswordCopy(std::u16string_view, size_t size) { return Bytes(size); }
Bytes ReadPasswordVariable() { return GetSetupVariable(var::kPasswords); }

}  // namespace foyer
