/*
 * Converts each input as a BMP file and ignores the result.
 */
#include "platform/images/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)foyer::ConvertBmpToBlt32({data, size});
  return 0;
}
