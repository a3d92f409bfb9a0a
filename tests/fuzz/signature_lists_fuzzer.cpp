/*
 * Parses the input as signature lists, and requires each to lie inside the input and to hold a
 * signature.
 */
#include "post_boot/access/signature_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace foyer;
  for (const SignatureList& list : ParseSignatureLists({data, size}).value_or({})) {
    Require(list.offset + list.size <= size && list.signature_count > 0, "a list leaves its database");
    ToBytes(list.first_signature);
  }
  return 0;
}
