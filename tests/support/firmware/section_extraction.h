// The platform's extractors of GUID-defined sections: LZMA, and CRC32, which only checks its contents.
#pragma once

namespace fake {

void InstallSectionExtraction();

}  // namespace fake
