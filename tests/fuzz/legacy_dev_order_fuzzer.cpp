// Takes a stored `LegacyDevOrder` through POST, an edit in setup, the defaults, a save and a boot.
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "platform/base/format.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/legacy/priorities.h"
#include "post_boot/boot/menu_items.h"
#include "tests/support/firmware/runtime.h"

namespace {

using namespace foyer;

constexpr uint16_t kDeviceCount = 8;
const OptionOrder kOptions = {1, 2, 3};

void StartMachine() {
  fake::PowerOn();
  RegisterOwnStrings();
  // Entries start as NeverRead; the two replaced below get the default flags instead.
  gVariableList.resize(var::kReservedCount, {.flags = VariableFlag::NeverRead});
  gVariableList[var::kBootOrder] = {kBootOrderVariable.guid, kBootOrderVariable.name};
  gVariableList[var::kLegacyDevOrder] = {kLegacyDevOrderVariable.guid, kLegacyDevOrderVariable.name};

  static efi::LegacyBiosProtocol bios{};
  bios.GetBbsInfo = [](efi::LegacyBiosProtocol*, uint16_t*, efi::HddInfo**, uint16_t* count,
                       efi::BbsEntry** entries) {
    // The caller receives a pointer into this table, so it must outlast the call.
    static efi::BbsEntry table[kDeviceCount];
    std::tie(*count, *entries) = std::pair(kDeviceCount, +table);
    return Status::Success;
  };
  InstallProtocol(bios);

  for (const uint16_t number : kOptions) {
    // Integer division gives options 1 and 2 the value 2 and option 3 the value 3, so two options
    // share a path and one differs.
    const DevicePath path = DevicePath().With(efi::DevicePathKind::Bbs, BytesOf(uint32_t{2} + number / 3));
    ByteWriter option;
    option.U32(1).U16(static_cast<uint16_t>(path.bytes().size())).U16(0).Bytes(path.bytes());
    WriteVariable({Format(u"Boot%04X", number).c_str(), efi::kGlobalVariableGuid}, kStoredRuntime,
                  option.span());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // `gST` is null only until the first input powers the machine on, so the load options are
  // written once.
  if (!gST) StartMachine();
  fake::gVariableWrites.clear();
  // Stored before the options and the cache are loaded, so that each input replaces what the last
  // run saved.
  WriteStoredOrder(kBootOrderVariable, kOptions);
  WriteVariable(kLegacyDevOrderVariable, kStoredRuntime, {data, size});
  EnumerateLoadOptions();
  LoadVariableCache();

  for (size_t position = 0; position < kOptions.size(); ++position) {
    SelectLegacyBootOption(position);
    // The group's first 16-bit slot lies just past its header. It gets the disabled marker before
    // the name is asked for and a device is moved.
    const size_t first_slot = gCurrentLegacyOption->legacy_group_offset + LegacyDevOrderGroup::kHeaderSize;
    WriteQuestionNumber(var::kLegacyDevOrder, first_slot, sizeof(uint16_t), gBootDisabledMarker);
    GetBootOptionName(*gCurrentLegacyOption);
    MoveLegacyDeviceFirst(*gCurrentLegacyOption, 0);
  }
  IsBootMenuItemDisabled(CountBootMenuItems() / 2, ItemOrder::BootOrder, DisabledBy::WorkingOrder);
  // Sorts the raw input, not the order edited above; when that succeeds, the result replaces the
  // edits before the save.
  if (const auto sorted = SortLegacyDevOrderByBootOrder({data, size}))
    gWorkingValues.Set(var::kLegacyDevOrder, *sorted);
  SaveOrder(var::kLegacyDevOrder);
  SetLegacyBbsPriorities(gBootOptions.front(), kOptions);
  return 0;
}
