/*
 * Searches the input as a firmware image, past any capsule header, for the flash driver's PE32
 * section, with the decompressor and section extraction installed once at start.
 */
#include "platform/protocols/bios_flash.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware/decompress.h"
#include "tests/support/firmware/memory.h"
#include "tests/support/firmware/section_extraction.h"
#include "update/image/capsule.h"
#include "update/image/volume_search.h"

using namespace foyer;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fake::PowerOn();
  fake::gLargestAllocation = 1 << 20;
  InstallProtocol(fake::StandardDecompressor());
  fake::InstallSectionExtraction();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto declared = DeclaredBytes({data, size});
  if (!declared) return 0;
  VolumeSearch search;
  // The copy and checksum read the whole section, so a span that leaves its buffer is really
  // touched.
  if (const auto driver =
          search.FindFfsSection(SkipCapsuleHeader(*declared), kFlashDriverFile, efi::SectionType::Pe32))
    Crc32(ToBytes(*driver));
  return 0;
}
