// The platform's standard decompressor, for the format of the UEFI specification's compression algorithm.
#pragma once

#include "platform/uefi/protocols/decompress.h"

namespace fake {

efi::DecompressProtocol& StandardDecompressor();

}  // namespace fake
