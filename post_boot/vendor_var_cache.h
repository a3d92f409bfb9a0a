// Foyer's side of `VendorVarCacheProtocol`.
#pragma once

#include "platform/base/bytes.h"
#include "platform/protocols/vendor_var_cache.h"
#include "platform/uefi/variable.h"

namespace foyer {

// Installs it on the image handle unless it is there, and signals its event group.
void InstallVendorVarCacheProtocol();

// The working value itself, which moves when its size changes. Empty when there is none.
MutableByteSpan FindCachedVariable(const VariableName& variable);

Status LaunchProfileTool(UserProfileCallback callback);

}  // namespace foyer
