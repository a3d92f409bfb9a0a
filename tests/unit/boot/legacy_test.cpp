#include "engine/upcalls.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_actions.h"
#include "post_boot/boot/editing/option_deletion.h"
#include "post_boot/boot/launch.h"
#include "post_boot/boot/legacy/device_names.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/menu_items.h"
#include "tests/support/firmware/hardware.h"
#include "tests/unit/boot/machine.h"

namespace fake {
namespace {

constexpr uint32_t kDisks = 2, kDiscs = 3, kNetwork = 6;
constexpr uint16_t kNever = efi::kBbsDoNotBoot, kUnset = efi::kBbsUnprioritized;

Bytes Image(std::initializer_list<std::pair<uint32_t, OptionOrder>> groups) {
  ByteWriter out;
  for (const auto& [type, slots] : groups) WriteLegacyGroup(out, {0, type, slots});
  return out.Take();
}

// Devices 1 to 3 are disks, 4 is a disc and 5 a network adapter.
class Legacy : public Machine {
 protected:
  Legacy() {
    for (uint8_t i = 1; i < 6; ++i) {
      table[i].handle = AddDevice(SataPath(PciPath(1), i));
      table[i].device_type = static_cast<efi::BbsDeviceType>(i < 4 ? kDisks : i == 4 ? kDiscs : kNetwork);
    }
    bios.GetBbsInfo = [](efi::LegacyBiosProtocol*, uint16_t* channel_count, efi::HddInfo** channels,
                         uint16_t* count, efi::BbsEntry** entries) {
      std::tie(*channel_count, *channels, *count, *entries) = std::tuple(1, &channel, 6, table);
      return Status::Success;
    };
    bios.LegacyBoot = [](efi::LegacyBiosProtocol*, const efi::DevicePathProtocol*, uint32_t, const void*) {
      priorities.clear();
      for (size_t i = 1; i < 6; ++i) priorities.push_back(+table[i].boot_priority);
      return Status::DeviceError;
    };
    InstallProtocol(bios);
  }

  static DevicePath BbsPath(uint32_t type) {
    return DevicePath().With(Kind::Bbs, ByteWriter().U32(type).U8(0).span());
  }
  static void AddGroup(uint16_t number, uint32_t type) { AddOption(number, u"Group", BbsPath(type)); }
  static Bytes StoredImage() { return ReadVariable(kLegacyDevOrderVariable).value_or({}); }

  static inline efi::LegacyBiosProtocol bios{};
  static inline efi::BbsEntry table[6]{};
  static inline efi::HddInfo channel{};
  static inline OptionOrder priorities;
};

TEST_F(Legacy, GroupsFollowTheBootOrder) {
  AddGroup(1, kDisks);
  AddGroup(2, kDisks);
  AddGroup(3, kNetwork);
  AddGroup(4, kDiscs);
  AddOption(5);
  const Bytes disabled =
      ByteWriter().Bytes(SataPath(PciPath(1), 1).bytes()).Bytes(SataPath(PciPath(1), 5).bytes()).Take();
  Store(kDisabledDevsVariable, disabled);
  Store(kLegacyDevOrderVariable,
        Image({{kDisks, {0xFF01, 99, 0xFF02}}, {kDisks, {3}}, {kNetwork, {0xFF05}}}));
  Enumerate({3, 5, 2, 4, 1});

  // Disk 2 and the adapter come back, device 99 does not exist, and the discs have no group.
  EXPECT_EQ(StoredImage(), Image({{kNetwork, {5}}, {kDisks, {2, 0xFF01}}, {kDisks, {3}}}));
  EXPECT_THAT(ReadStoredOrder(kBootOrderVariable), ElementsAre(3, 5, 2, 1));
  EXPECT_EQ(*ReadVariableAs<uint16_t>({u"LegacyDev", kLegacyDevOrderVariable.guid}), 3);
  EXPECT_EQ(CountBootMenuItems(), 5);
  EXPECT_FALSE(IsBootMenuItemDisabled(2, ItemOrder::BootOrder, DisabledBy::Attribute));
  EXPECT_TRUE(IsBootMenuItemDisabled(3, ItemOrder::BootOrder, DisabledBy::Attribute));
  EXPECT_EQ(DeleteBootOption(1), Status::Unsupported);
}

TEST_F(Legacy, AnOptionThatNamesADeviceGetsThatDevicesGroup) {
  const Bytes paths =
      ByteWriter().Bytes(BbsPath(kDiscs).bytes()).Bytes(SataPath(PciPath(1), 4).bytes()).Take();
  StoreGlobal(u"Boot0001", OptionBytes(u"Second drive", paths));
  Store(kLegacyDevOrderVariable, Image({{kDiscs, {3}}, {kDiscs, {4}}}));
  Enumerate({1});
  EXPECT_EQ(StoredImage(), Image({{kDiscs, {4}}}));
}

TEST_F(Legacy, ACorruptImageChangesNothing) {
  AddGroup(1, kDisks);
  for (const Bytes& image :
       {Bytes{2, 0, 0, 0, 0, 0, 1, 0}, Bytes{2, 0, 0, 0, 6, 0, 1, 0}, Bytes{2, 0, 0, 0, 3, 0, 1}, Bytes{2}}) {
    Store(kLegacyDevOrderVariable, image);
    Enumerate({1});
    EXPECT_EQ(StoredImage(), image);
    EXPECT_THAT(ReadStoredOrder(kBootOrderVariable), ElementsAre(1));
    EXPECT_FALSE(SortLegacyDevOrderByBootOrder(image));
  }
}

TEST_F(Legacy, PrioritiesFollowTheRestOfTheRunOrTheUsersPick) {
  AddGroup(1, kNetwork);
  AddGroup(2, kDisks);
  AddGroup(3, kDiscs);
  Store(kDisabledDevsVariable, SataPath(PciPath(1), 2).bytes());
  Store(kLegacyDevOrderVariable, Image({{kDisks, {3, 1, 0xFF02}}, {kDiscs, {4}}, {kNetwork, {5}}}));
  Enumerate({1, 2, 3});

  EXPECT_EQ(BootLoadOption(2, OptionOrder{2, 3}), Status::DeviceError);
  EXPECT_THAT(priorities, ElementsAre(1, kNever, 0, 2, kUnset));
  BootLoadOption(3);
  EXPECT_THAT(priorities, ElementsAre(kUnset, kNever, kUnset, 0, kUnset));
  BootMenuItem(2, ItemOrder::BootOrder);
  EXPECT_THAT(priorities, ElementsAre(0, kNever, 2, 3, 1));
}

TEST_F(Legacy, ADeviceDisabledInSetupStaysSoAndDefaultsBringItBack) {
  AddGroup(1, kDiscs);
  AddGroup(2, kDisks);
  Store(kLegacyDevOrderVariable, Image({{kDiscs, {4}}, {kDisks, {1, 2}}}));
  Enumerate({1, 2});
  SelectLegacyBootOption(1);
  constexpr size_t kFirstDiskSlot = 14;
  EXPECT_TRUE(IsError(WriteQuestionNumber(var::kLegacyDevOrder, 6, 2, 1)));
  EXPECT_TRUE(IsError(WriteQuestionNumber(var::kLegacyDevOrder, kFirstDiskSlot, 2, 4)));
  WriteQuestionNumber(var::kLegacyDevOrder, kFirstDiskSlot, 2, kOff);
  EXPECT_EQ(GetBootOptionName(*gCurrentLegacyOption), u"USB SATA Device 2 HDD");
  EXPECT_TRUE(IsLegacyDeviceDisabled(*gCurrentLegacyOption, 0, DisabledBy::WorkingOrder));
  WriteQuestionNumber(var::kLegacyDevOrder, kFirstDiskSlot, 2, kOff);
  EXPECT_EQ(GetBootOptionName(*gCurrentLegacyOption), u"Disabled in BBS Order");

  SaveSetupChanges();
  Enumerate({1, 2});
  EXPECT_EQ(StoredImage(), Image({{kDiscs, {4}}, {kDisks, {0xFF01, 0xFF02}}}));
  EXPECT_EQ(SortLegacyDevOrderByBootOrder(Image({{kDisks, {2, 1}}})),
            Image({{kDiscs, {4}}, {kDisks, {2, 1}}}));
}

TEST_F(Legacy, DevicesAreNamedByWhereTheyAre) {
  channel.identify[0][2 * 76] = 0b100;
  const struct {
    size_t index;
    Kind kind;
    Bytes data;
    std::u16string name;
  } kCases[] = {
      {1, Kind::Atapi, {1, 1}, u"SATA 3 HDD"},
      {2, Kind::Atapi, {1, 0}, u"Secondary Master HDD"},
      {4, Kind::Atapi, {9, 9}, u"Unknown CD/DVD ROM"},
      {1, Kind::Scsi, {3, 0, 4, 0}, u"SCSI 3 LUN 4 HDD"},
      {1, Kind::UsbClass, {0, 0, 0, 0, 8}, u"USB 8h - Mass Storage Device HDD"},
      {5, Kind::MacAddress, {0x52, 0x54, 0, 1, 2, 0xAB}, u"Mac: 52:54:00:01:02:AB Embedded Network"},
      {0, Kind::Controller, {}, u"Unknown Unknown"},
  };
  for (const auto& [index, kind, data, name] : kCases) {
    table[index].handle = AddDevice(PciPath(2).With(kind, data));
    EXPECT_EQ(DescribeLegacyDevice(*GetBbsTable(), index), name);
  }
}

TEST_F(Legacy, ADescriptionIsBoundedAndGainsTheSizeOfItsOptionRomDrive) {
  table[1] = {.bus = 1,
              .device = 2,
              .function = 3,
              .description_offset = 5,
              .description_segment = 0xF000,
              .drive_number = 0x80};
  for (size_t i = 0; i < 80; ++i) gPhysicalMemory[0xF0005 + i] = 'x';
  EXPECT_EQ(DescribeLegacyDevice(*GetBbsTable(), 1), std::u16string(50, 'x'));

  gPhysicalMemory[0xF0007] = ' ';
  gPhysicalMemory[0xF0008] = 0;
  AddBlockDevice(PciPath(2).With(Kind{0x09'05}, ByteWriter().U8(1).U8(2).U8(3).U64(0x80).span()), false);
  EXPECT_EQ(DescribeLegacyDevice(*GetBbsTable(), 1), u"xx  (2MB)  ");
}

}  // namespace
}  // namespace fake
