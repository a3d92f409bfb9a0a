// An operating system can write any bytes into a Key#### variable.
#include "platform/uefi/variable.h"
#include "post_boot/post/hot_keys.h"
#include "tests/support/firmware/firmware.h"
#include "tests/support/firmware/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace foyer;
  fake::PowerOn();
  fake::gLog.clear();
  // Gives a key that refers to Boot0001 an existing variable, though its four bytes are only
  // filler.
  fake::gVariables[{efi::kGlobalVariableGuid, u"Boot0001"}] = {kStoredRuntime.bits(), {'b', 'o', 'o', 't'}};
  fake::gVariables[{efi::kGlobalVariableGuid, u"Key0000"}] = {kStoredRuntime.bits(), {data, data + size}};
  // Keys taken from an earlier input go first, so that this one starts with none.
  ClearBootOptionHotKeys();
  LoadBootOptionHotKey(u"Key0000");
  return 0;
}
