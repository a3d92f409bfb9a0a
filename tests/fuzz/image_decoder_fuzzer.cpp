/*
 * Feeds arbitrary bytes to `DecodeImage` and ignores whether they decode.
 */
#include "toolkit/images/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)foyer::DecodeImage({data, size});
  return 0;
}
