#include <gmock/gmock.h>

#include "engine/state.h"
#include "engine/upcalls.h"
#include "engine/values/form_actions.h"
#include "engine/values/setup_actions.h"
#include "engine/values/setup_variables.h"
#include "platform/base/format.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/legacy/dev_order.h"
#include "post_boot/boot/option_tables.h"
#include "tests/unit/engine/engine_rig.h"

namespace foyer {
namespace {

using testing::ElementsAre;

constexpr uint16_t kDisabled = 0xFFFF;
constexpr uint32_t kHardDisk = 2;
constexpr uint32_t kCdRom = 3;

Bytes Groups(std::initializer_list<LegacyDevOrderGroup> groups) {
  ByteWriter out;
  for (const LegacyDevOrderGroup& group : groups) WriteLegacyGroup(out, group);
  return out.Take();
}

class OrderSaving : public EngineRig {
 protected:
  static LoadOptionRecord& AddOption(uint16_t number, Flags<LoadOptionAttribute> attributes) {
    LoadOptionRecord& option = gBootOptions.emplace_back();
    option.number = number;
    option.variable_name = Format(u"Boot%04X", number);
    option.attributes = attributes;
    WriteVariable({option.variable_name.c_str(), efi::kGlobalVariableGuid}, kStoredRuntime,
                  ByteWriter().U32(attributes.bits()).Ascii("rest").span());
    OptionOrder order = ReadStoredOrder(kBootOrderVariable);
    order.push_back(number);
    WriteStoredOrder(kBootOrderVariable, order);
    gLoadOptionsEnumerated = true;
    return option;
  }

  static void AddLegacyOption(uint16_t number, uint16_t type, size_t offset,
                              std::vector<LegacyDeviceEntry> devices) {
    LoadOptionRecord& option = AddOption(number, LoadOptionAttribute::Active);
    option.device_path =
        DevicePath().With(efi::DevicePathKind::Bbs, ByteWriter().U16(type).U16(0).U8(0).span());
    option.legacy_group_offset = offset;
    option.legacy_devices = std::move(devices);
  }

  static uint8_t StoredAttributes(const char16_t* name) {
    return (*ReadVariable({name, efi::kGlobalVariableGuid}))[0];
  }
  static void SetWorkingOrder(const OptionOrder& order) {
    gWorkingValues.Set(var::kBootOrder, BytesOfElements(order));
  }

  SignalCounter changed_{kBootOrderChangedGuid};
};

TEST_F(OrderSaving, AnOrderThatWasNeverEnumeratedIsLeftAlone) {
  WriteStoredOrder(kBootOrderVariable, {4, 2});
  WriteStoredOrder(kDriverOrderVariable, {1});
  LoadVariableCache();
  EXPECT_EQ(SaveSetupChanges(), Status::Success);
  EXPECT_THAT(ReadStoredOrder(kBootOrderVariable), ElementsAre(4, 2));
  EXPECT_THAT(ReadStoredOrder(kDriverOrderVariable), ElementsAre(1));
}

TEST_F(OrderSaving, DisabledSlotsStandForInactiveOptions) {
  AddOption(1, LoadOptionAttribute::Active);
  AddOption(2, LoadOptionAttribute::Hidden);
  AddOption(3, {});
  LoadVariableCache();
  EXPECT_THAT(ParseOrder(gWorkingValues.Get(var::kBootOrder)), ElementsAre(1, 2, kDisabled));
  SaveSetupChanges();
  EXPECT_THAT(ReadStoredOrder(kBootOrderVariable), ElementsAre(1, 2, 3));
  EXPECT_EQ(changed_.count(), 0);

  SetWorkingOrder({3, 2, kDisabled});
  SaveSetupChanges();
  EXPECT_THAT(ReadStoredOrder(kBootOrderVariable), ElementsAre(3, 2, 1));
  EXPECT_EQ(StoredAttributes(u"Boot0001"), 0);
  EXPECT_EQ(StoredAttributes(u"Boot0002"), 8);
  EXPECT_EQ(StoredAttributes(u"Boot0003"), 1);
  EXPECT_EQ(changed_.count(), 1);
}

TEST_F(OrderSaving, AShortWorkingOrderLosesNoOption) {
  for (const uint16_t number : {1, 2, 3}) AddOption(number, LoadOptionAttribute::Active);
  LoadVariableCache();
  SetWorkingOrder({2});
  SaveSetupChanges();
  EXPECT_THAT(ReadStoredOrder(kBootOrderVariable), ElementsAre(2, 1, 3));
}

TEST_F(OrderSaving, SavingAFormNeverStoresTheMarker) {
  for (const uint16_t number : {1, 2}) AddOption(number, LoadOptionAttribute::Active);
  AddQuestion(1, var::kBootOrder, 0);
  LoadVariableCache();
  SetWorkingOrder({2, kDisabled});
  EXPECT_EQ(SavePageValues(1), Status::Success);
  EXPECT_THAT(ReadStoredOrder(kBootOrderVariable), ElementsAre(2, 1));

  SetWorkingOrder({1, 2});
  DiscardPageValues(1);
  EXPECT_THAT(ParseOrder(gWorkingValues.Get(var::kBootOrder)), ElementsAre(2, kDisabled));
}

TEST_F(OrderSaving, LegacyGroupsFollowTheBootOrderAndKeepTheirDisabledDevices) {
  static const DevicePath usb_path = DevicePath().With(efi::DevicePathKind::Usb, Bytes{9, 0});
  efi::Handle usb = nullptr;
  InstallProtocol(usb, efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(usb_path.get()));
  static efi::BbsEntry devices[3] = {};
  devices[1].handle = usb;
  static efi::LegacyBiosProtocol bios = {.GetBbsInfo = [](auto*, uint16_t* channel_count, efi::HddInfo**,
                                                          uint16_t* count, efi::BbsEntry** entries) {
    *channel_count = 0;
    *count = std::size(devices);
    *entries = devices;
    return Status::Success;
  }};
  InstallProtocol(bios);
  AddLegacyOption(1, kHardDisk, 0, {{0, u"A"}, {1, u"B"}});
  AddLegacyOption(2, kCdRom, 10, {{2, u"C"}});
  const Bytes stored = Groups({{0, kHardDisk, {0, 0xFF01}}, {0, kCdRom, {2}}});
  Store(var::kLegacyDevOrder, stored);
  LoadVariableCache();
  EXPECT_EQ(gWorkingValues.Get(var::kLegacyDevOrder),
            Groups({{0, kHardDisk, {0, kDisabled}}, {0, kCdRom, {2}}}));

  SetWorkingOrder({2, 1});
  EXPECT_EQ(SaveSetupChanges(), Status::Success);
  EXPECT_EQ(Stored(var::kLegacyDevOrder), Groups({{0, kCdRom, {2}}, {0, kHardDisk, {0, 0xFF01}}}));
  EXPECT_EQ(gBootOptions[0].legacy_group_offset, 8U);
  EXPECT_EQ(*ReadVariable(kDisabledDevsVariable), ToBytes(usb_path.bytes()));

  // The defaults are brought into today's group order, unless they were made for other devices.
  EXPECT_EQ(ReadLegacyDevOrder(Groups({{0, kHardDisk, {0, 1}}, {0, kCdRom, {2}}})),
            Groups({{0, kCdRom, {2}}, {0, kHardDisk, {0, 1}}}));
  EXPECT_EQ(ReadLegacyDevOrder(Groups({{0, kHardDisk, {1, 0}}, {0, kCdRom, {2}}})),
            Stored(var::kLegacyDevOrder));
  EXPECT_TRUE(ReadLegacyDevOrder(Groups({{0, kCdRom, {2}}})).empty());
}

}  // namespace
}  // namespace foyer
