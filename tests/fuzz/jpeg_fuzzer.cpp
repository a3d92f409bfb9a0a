/*
 * Hands the raw input to the JPEG conversion and drops its result.
 */
#include "platform/images/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)foyer::ConvertJpegToBlt32({data, size});
  return 0;
}
