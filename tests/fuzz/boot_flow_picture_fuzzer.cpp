// Under the boot-flow condition for a picture, another driver hands over a BMP file with no length beside it,
// and where on the screen to put it. The input is the place (16 bits each way) and then the file, which lies
// in pool memory of just its size, as the provider's would.
#include <algorithm>
#include <tuple>

#include "platform/base/byte_reader.h"
#include "platform/protocols/picture_provider.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "post_boot/post/boot_flow.h"
#include "post_boot/post/post_state.h"
#include "tests/support/firmware/runtime.h"

namespace {

using namespace foyer;

struct Picture {
  size_t x = 0, y = 0;
  uint8_t* file = nullptr;
};
Picture gPicture;

PictureProviderProtocol gProvider = {
    [](PictureProviderProtocol*) { return Status::Success; },
    [](size_t* x, size_t* y, const uint8_t** file) {
      std::tie(*x, *y, *file) = std::tuple(gPicture.x, gPicture.y, gPicture.file);
      return Status::Success;
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (fake::PowerOn(), InstallProtocol(gProvider), true);
  (void)started;
  ByteReader in(ByteSpan(data, size));
  gPicture.x = in.U16();
  gPicture.y = in.U16();
  const ByteSpan file = in.Rest();
  if (!in.ok()) return 0;
  const PoolPtr<uint8_t> copy(static_cast<uint8_t*>(AllocatePool(file.size())));
  std::ranges::copy(file, copy.get());
  gPicture.file = file.empty() ? nullptr : copy.get();
  WriteBootFlowVariable(BootFlowCondition::Picture);
  ProcessBootFlow();
  fake::gLog.clear();
  fake::gVariableWrites.clear();
  return 0;
}
