#include "board/boot_manager/boot_options.h"

#include <gmock/gmock.h>

#include "platform/uefi/boot_names.h"

namespace board {
namespace {

using namespace foyer;

TEST(RefreshBootOptions, ANewOptionTakesNoNumberThatIsInUseOrStillMentioned) {
  const VariableName malformed{u"Boot0000", efi::kGlobalVariableGuid};
  const Bytes noise = {1, 0, 0, 0, 0xFF, 0xFF, 'U'};
  WriteVariable(malformed, kStoredRuntime, noise);
  WriteVariable(kBootOrderVariable, kStoredRuntime, Bytes{1, 0, 9});
  WriteVariable(kBootNextVariable, kStoredRuntime, Bytes{2, 0});

  const BootVolume volumes[] = {{DevicePath().With(efi::DevicePathKind::Pci, Bytes{0, 3}), u"Disk"}};
  RefreshBootOptions(volumes);
  RefreshBootOptions(volumes);

  EXPECT_EQ(*ReadVariable(kBootOrderVariable), (Bytes{1, 0, 3, 0}));
  EXPECT_EQ(*ReadVariable(malformed), noise);
}

}  // namespace
}  // namespace board
