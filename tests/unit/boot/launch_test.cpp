#include "post_boot/boot/launch.h"

#include "engine/state.h"
#include "platform/protocols/fast_boot.h"
#include "platform/uefi/event.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols/usb_io.h"
#include "post_boot/boot/boot_menu.h"
#include "post_boot/boot/loader_console.h"
#include "post_boot/boot/menu_items.h"
#include "post_boot/post/post_state.h"
#include "tests/support/firmware/console.h"
#include "tests/support/firmware/drives.h"
#include "tests/unit/boot/machine.h"

namespace fake {
namespace {

using Launch = Machine;
using testing::Contains;

constexpr StatusCode kLoadFailed{efi::StatusCodeType::MajorError, 0x03051002};
constexpr StatusCode kLoaderFailed{efi::StatusCodeType::MajorError, 0x03051003};

TEST_F(Launch, ALoaderSeesItsNumberAndOptionsAndEverythingIsPutBack) {
  const DevicePath partition = SataPath(PciPath(1), 0).With(PartitionPath(2));
  AddBlockDevice(SataPath(PciPath(1), 1).With(PartitionPath(1)), true);
  AddBlockDevice(partition, true);
  StoreGlobal(u"Boot0007",
              OptionBytes(u"", PartitionPath(2).WithFile(u"a.efi").bytes(), kActive, Bytes{1, 2, 3}));
  Enumerate({});

  bool ready = false;
  const auto ready_to_boot = Event::OnGroup(
      efi::kReadyToBootGroup, [&] { ready = true; }, efi::Tpl::Notify);
  const int& before = CountSignals(kBeforeLoaderGuid);
  const int& after = CountSignals(kAfterLoaderGuid);
  Loader& loader = AddLoader(partition.WithFile(u"a.efi"));
  loader.run = [&] {
    gBootOptions.clear();  // As a loader that opens setup may.
    EXPECT_TRUE(ready && before == 1 && after == 0);
    EXPECT_EQ(gPostStatus, PostStatus::Booting);
    EXPECT_EQ(CurrentTpl(), efi::Tpl::Application);
    const auto* options = static_cast<const uint8_t*>(loader.image.load_options);
    EXPECT_THAT(Bytes(options, options + loader.image.load_options_size), ElementsAre(1, 2, 3));
    return Status::Aborted;
  };

  gPostStatus = PostStatus::InSetup;
  const RaisedTpl priority(efi::Tpl::Callback);
  EXPECT_EQ(BootLoadOption(7), Status::Aborted);
  EXPECT_THAT(started, ElementsAre(7));
  EXPECT_EQ(after, 1);
  EXPECT_EQ(gPostStatus, PostStatus::InSetup);
  EXPECT_EQ(CurrentTpl(), efi::Tpl::Callback);
  EXPECT_FALSE(ReadVariable(kBootCurrentVariable));
  EXPECT_THAT(gStatusCodes, Contains(kLoaderFailed));
}

TEST_F(Launch, WhatCannotBeFoundFailsCleanly) {
  AddOption(1, u"Partition gone", PartitionPath(9).WithFile(u"a.efi"));
  AddOption(2, u"No path", DevicePath());
  AddOption(3, u"Short node", DevicePath().With(Kind::HardDrive, Bytes(3)));
  Enumerate({});
  for (const uint16_t number : {1, 2, 3}) {
    gStatusCodes.clear();
    EXPECT_EQ(BootLoadOption(number), Status::NotFound);
    EXPECT_THAT(gStatusCodes, Contains(kLoadFailed));
  }
  EXPECT_EQ(BootLoadOption(4), Status::NotFound);
  EXPECT_EQ(BootMenuItem(3, ItemOrder::Table), Status::OutOfResources);
  EXPECT_EQ(BootFilePathOnAnyVolume(u"a.efi"), Status::Unsupported);
  EXPECT_THAT(started, IsEmpty());
}

TEST_F(Launch, OnlyAPathToAVolumeItselfFallsBackToTheRemovableLoader) {
  AddDrive(AddBlockDevice(PciPath(1), false));
  AddDrive(AddBlockDevice(PciPath(2), false));
  AddLoader(PciPath(2).WithFile(kRemovableMediaBootFile));
  EXPECT_EQ(LaunchBootOption(PciPath(2), {}, ReportErrors::No), Status::Success);
  EXPECT_EQ(LaunchBootOption(PciPath(2).WithFile(u"missing.efi"), {}, ReportErrors::No), Status::NotFound);
  EXPECT_EQ(BootFilePathOnAnyVolume(kRemovableMediaBootFile), Status::Success);
  EXPECT_THAT(gStatusCodes, testing::Not(Contains(kLoadFailed)));
}

TEST_F(Launch, ShortUsbPathsMatchByClassOrSerialNumber) {
  static efi::Handle volume = AddDrive(AddDevice(PciPath(3).With(PartitionPath(1)))).handle;
  AddLoader(PciPath(3).With(PartitionPath(1)).WithFile(kRemovableMediaBootFile));
  gBS->OpenProtocolInformation = [](efi::Handle, const Guid*, efi::OpenProtocolInformationEntry** users,
                                    size_t* count) {
    const efi::OpenProtocolInformationEntry user{.controller = volume};
    *users = reinterpret_cast<efi::OpenProtocolInformationEntry*>(PoolCopy(BytesOf(user)).release());
    *count = 1;
    return Status::Success;
  };
  efi::UsbIoProtocol usb{};
  usb.GetDeviceDescriptor = [](efi::UsbIoProtocol*, efi::UsbDeviceDescriptor* device) {
    *device = {.device_class = 8, .vendor_id = 0x1234, .product_id = 0x5678, .serial_number_string = 3};
    return Status::Success;
  };
  usb.GetSupportedLanguages = [](efi::UsbIoProtocol*, uint16_t** languages, uint16_t* size) {
    static uint16_t english = 0x409;
    *languages = &english;
    *size = sizeof(english);
    return Status::Success;
  };
  usb.GetStringDescriptor = [](efi::UsbIoProtocol*, uint16_t, uint8_t, char16_t** text) {
    *text = PoolCopy(u"SN1").release();
    return Status::Success;
  };
  InstallProtocol(usb);

  const struct {
    Kind kind;
    Bytes data;
    bool boots;
  } kCases[] = {
      {Kind::UsbClass, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {Kind::UsbClass, {0x34, 0x12, 0xFF, 0xFF, 8, 0, 0xFF}, true},
      {Kind::UsbClass, {0x34, 0x12, 0xFF, 0xFF, 3, 0, 0xFF}, false},
      {Kind::UsbClass, {0xFF, 0xFF}, false},
      {Kind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56, 'S', 0, 'N', 0, '1', 0}, true},
      {Kind::UsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56, 'S', 0, 'N', 0}, false},
  };
  for (const auto& [kind, data, boots] : kCases) {
    EXPECT_EQ(LaunchBootOption(DevicePath().With(kind, data), {}, ReportErrors::No),
              boots ? Status::Success : Status::NotFound);
    EXPECT_THAT(loaded, IsEmpty());
  }
}

TEST_F(Launch, AnImageThatSecureBootRefusesIsExplainedAndUnloaded) {
  AddLoader(PciPath(1)).load_status = Status::SecurityViolation;
  TypeInTurn({u"\r"});
  EXPECT_TRUE(IsError(LaunchBootOption(PciPath(1), {}, ReportErrors::Yes)));
  EXPECT_THAT(screens, ElementsAre(testing::HasSubstr("Secure Boot Violation")));
  EXPECT_TRUE(started.empty() && loaded.empty());
}

TEST_F(Launch, OnlyARunningShellGetsTheCursor) {
  AddLoader(PciPath(1));
  AddLoader(PciPath(2)).run = [&] { return SignalProtocolNotify(kShellGuid), Status::Success; };
  LaunchBootOption(PciPath(1), {}, ReportErrors::No);
  SignalProtocolNotify(kShellGuid);
  EXPECT_FALSE(gST->con_out->mode->cursor_visible);
  LaunchBootOption(PciPath(2), {}, ReportErrors::No);
  EXPECT_TRUE(gST->con_out->mode->cursor_visible);
}

TEST_F(Launch, AFastBootIsTheBoardsToStart) {
  AddLoader(PciPath(1));
  gBootFlow = BootFlowCondition::FastBoot;
  EXPECT_EQ(LaunchBootOption(PciPath(1), {}, ReportErrors::Yes), Status::Unsupported);
  FastBootProtocol board{[] { return Status::DeviceError; }};
  InstallProtocol(board);
  EXPECT_EQ(LaunchBootOption(PciPath(1), {}, ReportErrors::Yes), Status::DeviceError);
  EXPECT_EQ(gPostStatus, PostStatus::Booting);
  EXPECT_THAT(started, IsEmpty());
}

TEST_F(Launch, AMenuItemBootsByTheOrderThatNamedIt) {
  AddOption(1);
  AddOption(2);
  Enumerate({2, 1});
  BootMenuItem(0, ItemOrder::BootOrder);
  BootMenuItem(0, ItemOrder::Table);
  EXPECT_THAT(started, ElementsAre(2, 1));
}

TEST_F(Launch, LeavingTheMenuBootsEveryEnabledItemAndNoOther) {
  AddOption(1, kInactive);
  AddOption(2);
  AddOption(3);
  Enumerate({3, 2, 1});
  BuildBootMenuList();
  ASSERT_EQ(gBootMenuList.size(), 3U);
  EXPECT_EQ(gBootMenuList[0].name, u"Option 3");

  BbsPopupCalledHook();
  EXPECT_THAT(started, ElementsAre(2, 3));
  EXPECT_EQ(*ReadVariableAs<uint32_t>(kBbsPopupCalledVariable), 0x55AA55AAU);
  gEnterSetup = true;
  BbsPopupCalledHook();
  EXPECT_EQ(started.size(), 2U);
}

}  // namespace
}  // namespace fake
